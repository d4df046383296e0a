/*
 * Checks free functions on device type codes, data file versions and group links against results
 * written out by hand. The type predicates are swept over a whole interval of integers, so codes
 * outside their sets are tested as well, while cabinet kinds and file versions are sampled. The
 * group link test keeps two nodes and their device data through its whole length and changes them
 * in place. Its later expectations therefore depend on the state that the earlier steps leave
 * behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreFixtures.h"
#include "FakeServices.h"
#include "devices/DataFileVersion.h"
#include "devices/DeviceTypes.h"
#include "devices/GroupLink.h"

using namespace sonvia;

namespace {
// Both ends belong to the set, and lo above hi gives an empty set.
std::set<int> Range(int lo, int hi)
{
    std::set<int> s;
    for (int i = lo; i <= hi; ++i)
        s.insert(i);
    return s;
}
// Overlapping parts merge, so count() on the result is 0 or 1, which the comparisons in the sweep
// rely on.
std::set<int> Join(std::initializer_list<std::set<int>> parts)
{
    std::set<int> s;
    for (const auto& p : parts)
        s.insert(p.begin(), p.end());
    return s;
}
} // namespace

// Each predicate is compared over every code from -5 to 520 with the sets written out.
TEST(DeviceHelpers, TypePredicatesMatchTheirSets)
{
    const auto speakers = Join({Range(0, 11), Range(32, 43), {45, 56}});
    const auto accepted = Join({speakers, {64, 65}, Range(70, 72)});
    // Differs from the loudspeakers by leaving out 40 and 45 and adding 70 to 72.
    const auto layout = Join({Range(0, 11), Range(32, 39), Range(41, 43), {56}, Range(70, 72)});
    // This set and the volt set have no code in common and together make up the layout set, so in
    // this sweep a type has a supply unit exactly when it reports amplifier status.
    const auto percent = Join({Range(0, 9), {11}, Range(32, 35), {37}, Range(41, 43), {56, 71, 72}});
    const std::set<int> volt = {10, 36, 38, 39, 70};
    for (int t = -5; t <= 520; ++t) {
        EXPECT_EQ(IsAcceptedDeviceType(t), accepted.count(t) == 1) << t;
        EXPECT_EQ(IsLoudspeakerType(t), speakers.count(t) == 1) << t;
        EXPECT_EQ(ReportsAmplifierStatus(t), layout.count(t) == 1) << t;
        EXPECT_EQ(IsLine2LoudspeakerType(t), t >= 0 && t <= 9) << t;
        EXPECT_EQ(static_cast<int>(GetSupplyUnit(t)), percent.count(t) ? 1 : (volt.count(t) ? 2 : 0)) << t;
        // Codes that no device uses, negative ones included, are expected to give 0x6000 too.
        EXPECT_EQ(GetFirmwareImageOffset(t), (t == 64 || t == 65) ? 0x8000 : 0x6000) << t;
        // The argument here is a preset kind, not a device type: 12 passes although it is no
        // accepted device type.
        EXPECT_EQ(IsEditablePresetKind(t), t == 3 || t == 11 || t == 12) << t;
    }
    EXPECT_FALSE(IsAcceptedDeviceType(66));
    EXPECT_FALSE(IsAcceptedDeviceType(260));
}

TEST(DeviceHelpers, CabinetKinds)
{
    const struct {
        int type;
        // -1 stands for no cabinet. Type 64 is an accepted device and still gives -1, so a caller
        // must handle -1 for real devices too.
        int kind;
    } cases[] = {{0, 1}, {5, 1}, {32, 1}, {34, 1}, {40, 1}, {6, 0}, {9, 0}, {11, 0}, {33, 0}, {35, 0},
                 {36, 0}, {38, 0}, {39, 0}, {41, 0}, {37, 2}, {42, 2}, {43, 2}, {56, 2}, {10, 3}, {45, 4},
                 {44, -1}, {12, -1}, {64, -1}, {260, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(GetCabinetKind(c.type)), c.kind) << c.type;
}

TEST(DeviceHelpers, DataFileVersions)
{
    const int32_t legacy = 0x010DBB11, current = 0x020ECC22;
    for (int v : {20000, 20001, 20100, 20101, 20200, 20201, 20300, 20301, 20302})
        EXPECT_TRUE(IsValidDataFileVersion(v, legacy)) << v;
    // With the legacy value the versions form a list with gaps, not a range: 20101 and 20200 pass,
    // 20102 between them does not.
    EXPECT_FALSE(IsValidDataFileVersion(20102, legacy));
    EXPECT_FALSE(IsValidDataFileVersion(1010, legacy));
    EXPECT_TRUE(IsValidDataFileVersion(0, current));
    EXPECT_TRUE(IsValidDataFileVersion(1, current));
    EXPECT_TRUE(IsValidDataFileVersion(1010, current));
    // With the current value the versions form a range with both ends included: 0 and 1010 pass,
    // -1 and 1011 fail.
    EXPECT_FALSE(IsValidDataFileVersion(1011, current));
    EXPECT_FALSE(IsValidDataFileVersion(-1, current));
    EXPECT_FALSE(IsValidDataFileVersion(20000, current));
    // An unknown second argument rejects even version 1, which the current value accepts.
    EXPECT_FALSE(IsValidDataFileVersion(1, 0x12345678));
}

TEST(DeviceHelpers, ReleaseText)
{
    EXPECT_EQ(GetReleaseText(), "1.1.0");
}

TEST(DeviceHelpers, GroupLinkPeers)
{
    using namespace sonvia::test;
    FakeShell shell;
    CCoreDeviceData dataA = SampleDevice(), dataB = SampleDevice();
    FakeNode& a = shell.AddNode(1, &dataA);
    FakeNode& b = shell.AddNode(2, &dataB);
    // Restores just the lock state and boot loader flag of b. The nickname and lock type stay as
    // they are, so a step that changes the nickname must set it back itself.
    auto setUp = [&](int typeA, int groupA, int typeB, int groupB) {
        a.typeCode = typeA;
        b.typeCode = typeB;
        dataA.SetConfigValue3(groupA);
        dataB.SetConfigValue3(groupB);
        dataB.SetDeviceLocked(0);
        b.bootLoader = false;
    };

    // Group 0 means no group, so two nodes in it are no peers. Types 0 and 32 share cabinet kind 1
    // and are still no peers in the same group, so an equal cabinet kind is not enough.
    const struct {
        int typeA, groupA, typeB, groupB;
        bool peer;
    } cases[] = {
        {6, 3, 9, 3, true},    {5, 3, 6, 3, false},  {0, 1, 5, 1, true},   {70, 2, 72, 2, true},
        {64, 2, 65, 2, false}, {0, 2, 32, 2, false}, {36, 4, 36, 4, true}, {6, 3, 9, 4, false},
        {6, 0, 9, 0, false},
    };
    for (const auto& c : cases) {
        setUp(c.typeA, c.groupA, c.typeB, c.groupB);
        EXPECT_EQ(IsGroupLinkPeer(&a, &b, true), c.peer) << c.typeA << " " << c.typeB;
        EXPECT_EQ(a.group, c.groupA);  // each node records its group on the way
        EXPECT_EQ(b.group, c.groupB);
    }

    setUp(6, 3, 9, 3);
    EXPECT_FALSE(IsGroupLinkPeer(&a, &a, true));
    b.nickname = 1;
    EXPECT_FALSE(IsGroupLinkPeer(&a, &b, true));  // the same nickname
    b.nickname = 2;
    EXPECT_FALSE(IsGroupLinkPeer(&a, nullptr, true));
    EXPECT_FALSE(IsGroupLinkPeer(nullptr, &b, true));
    b.bootLoader = true;
    EXPECT_FALSE(IsGroupLinkPeer(&a, &b, true));
    b.bootLoader = false;

    // A locked peer counts only with a lock type other than 0 and 1, or without the check.
    dataB.SetDeviceLocked(1);
    for (auto [lockType, peer] : {std::pair{0, false}, {1, false}, {2, true}, {3, true}}) {
        dataB.SetLockType(lockType);
        EXPECT_EQ(IsGroupLinkPeer(&a, &b, true), peer) << lockType;
        EXPECT_TRUE(IsGroupLinkPeer(&a, &b, false)) << lockType;
    }
    // Node b is still locked with type 3 from the last turn of the loop, which counts as a peer,
    // so a false result could come only from the lock of a.
    dataA.SetDeviceLocked(1);
    dataA.SetLockType(0);  // only the other node's lock counts
    EXPECT_TRUE(IsGroupLinkPeer(&a, &b, true));

    b.live = nullptr;  // no device data yet
    EXPECT_FALSE(IsGroupLinkPeer(&a, &b, true));
}
