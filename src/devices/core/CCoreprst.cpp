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

void CCoreprst::SetUserNames(std::span<const uint8_t> records)
{
    if (FactoryCount < 0 || FactoryCount >= kEntryCount || UserCount <= 0)
        return;
    const int count = std::min({UserCount, kUserEntries, kEntryCount - FactoryCount});
    const auto first = static_cast<size_t>(FactoryCount);
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).subspan(first, static_cast<size_t>(count)));
}

void CCoreprst::SetFactoryNames(std::span<const uint8_t> records)
{
    if (FactoryCount <= 0)
        return;
    const auto count = static_cast<size_t>(std::min(FactoryCount, kFactoryEntries));
    sonvia::PresetNameRecord::ReadList(records, std::span(Entries).first(count));
}
