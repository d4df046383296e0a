/*
 * Checks how a device object builds preset titles, stores and recalls presets, and decides that an
 * upload is complete. Titles combine a one-based preset number, a kind letter and a name, read
 * from the current preset or from a table entry depending on the method. StorePreset and
 * RecallPreset move name, status and kind in opposite directions between the two, and both leave
 * Presets.CurrentIndex and CfgPresetNumber on the entry they used. Each test builds its own
 * object, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AmpFixtures.h"

using sonvia::test::AmpFactory;

TEST(AmpPresetOps, TitlesOfFactoryEntriesAndTheCurrentPreset)
{
    CRuvoDeviceData d = AmpFactory(71);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 1-U -------------");  // factory kind 3
    d.SetPresetKind(11);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 1-D -------------");
    EXPECT_EQ(d.GetPresetTitle(0), " 1-D-------------");
    // Entry 3 shows U although the current kind is 11, so the letter comes from the entry; this
    // form also has no modified column.
    EXPECT_EQ(d.GetPresetTitle(3), " 4-U-DEFAULT");
    EXPECT_EQ(d.GetPresetTitle(16), "17-U-DEFAULT");

    d.Config.CfgPresetNumber.value = 4;
    d.SetPresetKind(0);
    d.SetPresetModified(1);
    d.SetName("LIVE   ");
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 5-U*-LIVE");
    for (const auto& [status, mark] : {std::pair{0, " "}, {2, " "}, {1, "*"}}) {
        d.SetPresetModified(status);
        EXPECT_EQ(d.GetCurrentPresetTitle().Mid(4, 1), mark) << status;
    }
    // Kinds 10 and 12 share F. A kind without a letter of its own, -1 included, shows U.
    for (const auto& [kind, letter] : {std::pair{9, "P"}, {10, "F"}, {11, "D"}, {12, "F"}, {0, "U"}, {8, "U"},
                                       {13, "U"}, {15, "U"}, {-1, "U"}}) {
        d.SetPresetKind(kind);
        EXPECT_EQ(d.GetCurrentPresetTitle().Mid(3, 1), letter) << kind;
    }
}

TEST(AmpPresetOps, LabelAndTrimmedNameComeFromTheTableEntry)
{
    CRuvoDeviceData d = AmpFactory(72);
    d.Config.CfgPresetNumber.value = 2;
    std::memcpy(d.Presets.Entries[2].name, "MY SHOW 1   ", 12);
    d.SetName("OTHER");
    // The label drops the inner blanks too, the trimmed name just the padding at the end. OTHER
    // would appear if either read the current name.
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 3-MYSHOW1");
    EXPECT_EQ(d.GetPresetNameTrimmed(), "MY SHOW 1");

    // A preset number from the device that names no entry.
    for (int p : {17, 1023, -1}) {
        d.Config.CfgPresetNumber.value = p;
        EXPECT_EQ(d.GetPresetNameTrimmed(), "") << p;
        EXPECT_TRUE(d.GetCurrentPresetLabel().EndsWith("-")) << p;
        EXPECT_EQ(d.GetPresetTitle(p).Right(2), "U-") << p;
    }
}

TEST(AmpPresetOps, StoreWritesTheEntryAndRenamesTheCurrentPreset)
{
    CRuvoDeviceData d = AmpFactory(71);
    d.SetPresetKind(9);
    d.SetPresetModified(1);
    d.Config.CfgUserPreset.value = 1;
    const uint8_t name[12] = {'S', 'T', 'O', 'R', 'E', 'D', ' ', 0xC4, ' ', ' ', ' ', ' '};
    // Status 1 and kind 9 are taken from the current preset, not from the arguments. Byte 0xC4
    // reads back as U+00C4, one character per stored byte.
    d.StorePreset(3, 5, name);
    EXPECT_EQ(d.Presets.Entries[5].status, 1);
    EXPECT_EQ(d.Presets.Entries[5].kind, 9);
    EXPECT_EQ(std::memcmp(d.Presets.Entries[5].name, name, 12), 0);
    EXPECT_EQ(d.Presets.CurrentIndex, 5);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 5);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(std::memcmp(d.PresetName.text, name, 12), 0);
    EXPECT_EQ(d.GetName(), wxString::FromUTF8("STORED \xC3\x84    "));
    EXPECT_EQ(d.GetPresetModified(), 1);
    EXPECT_EQ(d.GetPresetKind(), 9);
}

TEST(AmpPresetOps, RecallMakesTheEntryCurrent)
{
    CRuvoDeviceData d = AmpFactory(70);
    d.Presets.Entries[7] = CSinglePrst("BAND NIGHT  ", 1, 12);
    // Cleared to show that a recall sets the length back to 12 as well.
    d.PresetName.length = 0;
    d.RecallPreset(3, 7);
    EXPECT_EQ(d.PresetName.length, 12);
    EXPECT_EQ(d.GetName(), "BAND NIGHT  ");
    EXPECT_EQ(d.GetPresetModified(), 1);
    EXPECT_EQ(d.GetPresetKind(), 12);
    EXPECT_EQ(d.Presets.CurrentIndex, 7);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 7);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 8-F*-BAND NIGHT");
}

TEST(AmpPresetOps, EntryNumbersOutsideTheTableChangeNothing)
{
    CRuvoDeviceData d = AmpFactory(71);
    const uint8_t name[12] = {'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X', 'X'};
    // Valid entries are 0 to 16, so 17 is the first number past the end.
    for (int n : {17, -1, 1023}) {
        d.StorePreset(1, n, name);
        d.RecallPreset(1, n);
    }
    EXPECT_EQ(d.GetName(), "------------");
    EXPECT_EQ(d.Presets.CurrentIndex, 0);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 0);
    EXPECT_EQ(d.GetPresetKind(), 3);
}

TEST(AmpPresetOps, UploadCompletesWhenItsLastPartIsStored)
{
    const CRuvoDeviceData d;
    struct Row {
        int kind;
        int completeAt;  // 0: every step; -1: never
    };
    // Kinds 1 to 5 complete at exactly one step: kind 2 is complete at step 2 but not at step 3.
    for (const Row& r : {Row{0, 0}, {1, 4}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, -1}, {7, 0}, {-3, 0}}) {
        for (int step = 0; step <= 7; ++step) {
            const bool expected = r.completeAt == 0 || step == r.completeAt;
            EXPECT_EQ(d.IsUploadComplete(r.kind, step), expected) << r.kind << "/" << step;
        }
    }
}
