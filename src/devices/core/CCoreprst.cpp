/*
 * Keeps the preset table's counts and entries consistent while they move between streams, name
 * records and memory. Both name lists go through UserList and FactoryList, which turn the stored
 * counts into a range inside the 32 entries, so reading and writing names cover the same slots.
 */
#include "devices/core/CCoreprst.h"

#include <algorithm>
#include <cstring>

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreprst, wxObject);

CCoreprst::CCoreprst(int32_t, int32_t, int32_t, std::span<const CSinglePrst, kEntryCount> entries)
    : PresetEntries(kFactoryEntries, kUserEntries, entries)
{
}

bool CCoreprst::HasValidCounts() const
{
    // FactoryCount is checked against 32 first, so the subtraction cannot overflow or go negative;
    // 3 factory entries leave room for 29 user entries.
    return FactoryCount >= 0 && UserCount >= 0 && FactoryCount <= kEntryCount &&
           UserCount <= kEntryCount - FactoryCount && IsEntry(CurrentIndex);
}

void CCoreprst::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(FactoryCount);
    w.I32(UserCount);
    w.I32(CurrentIndex);
    for (const CSinglePrst& e : Entries)
        e.Save(out);
}

bool CCoreprst::Load(wxInputStream& in)
{
    sonvia::LeReader r(in);
    // Everything is read into a scratch table and the stream state is tested once at the end, so
    // that a short stream cannot leave half the entries replaced.
    CCoreprst read;
    read.FactoryCount = r.I32();
    read.UserCount = r.I32();
    read.CurrentIndex = r.I32();
    for (CSinglePrst& e : read.Entries) {
        e.status = r.I32();
        e.kind = r.I32();
        sonvia::ReadNameCells(r, e.name);
    }
    if (!r.Ok() || !read.HasValidCounts())
        return false;
    Copy(read);
    return true;
}

CCoreprst::ListRange CCoreprst::UserList() const
{
    if (FactoryCount < 0 || FactoryCount >= kEntryCount || UserCount <= 0)
        return {};
    // With 3 factory and 20 user entries this gives 16, covering entries 3 to 18; with 20 and 16
    // the table end limits it to 12.
    const int count = std::min({UserCount, kUserEntries, kEntryCount - FactoryCount});
    return {static_cast<size_t>(FactoryCount), static_cast<size_t>(count)};
}

CCoreprst::ListRange CCoreprst::FactoryList() const
{
    if (FactoryCount <= 0)
        return {};
    return {0, static_cast<size_t>(std::min(FactoryCount, kFactoryEntries))};
}

void CCoreprst::SetUserNames(std::span<const uint8_t> records)
{
    const ListRange r = UserList();
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).subspan(r.first, r.count));
}

void CCoreprst::SetFactoryNames(std::span<const uint8_t> records)
{
    const ListRange r = FactoryList();
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).subspan(r.first, r.count));
}

void CCoreprst::PackUserNames(std::span<uint8_t> records) const
{
    const ListRange r = UserList();
    sonvia::PresetNameRecord::WriteList(std::span(Entries).subspan(r.first, r.count), records);
}

void CCoreprst::PackFactoryNames(std::span<uint8_t> records) const
{
    const ListRange r = FactoryList();
    sonvia::PresetNameRecord::WriteList(std::span(Entries).subspan(r.first, r.count), records);
}
