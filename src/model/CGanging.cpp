#include "model/CGanging.h"

#include <array>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGanging, wxObject);

namespace {
// Member order: side, switch, then the masks of channels 0..7; the record is packed by hand.
constexpr std::array<sonvia::ParamField<CGanging>, 10> kFields{{
    {&CGanging::GangSide, -1, 1, -1, 0, 0},  {&CGanging::GangActive, -1, 1, -1, 0, 0},
    {&CGanging::GangMask0, -1, 1, -1, 0, 0}, {&CGanging::GangMask1, -1, 1, -1, 0, 0},
    {&CGanging::GangMask2, -1, 1, -1, 0, 0}, {&CGanging::GangMask3, -1, 1, -1, 0, 0},
    {&CGanging::GangMask4, -1, 1, -1, 0, 0}, {&CGanging::GangMask5, -1, 1, -1, 0, 0},
    {&CGanging::GangMask6, -1, 1, -1, 0, 0}, {&CGanging::GangMask7, -1, 1, -1, 0, 0},
}};
constexpr int kFirstMask = 2;
} // namespace

CGanging::CGanging(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gangSide,
                   const CBaseData& gangActive, const CBaseData& gangMask0, const CBaseData& gangMask1,
                   const CBaseData& gangMask2, const CBaseData& gangMask3, const CBaseData& gangMask4,
                   const CBaseData& gangMask5, const CBaseData& gangMask6, const CBaseData& gangMask7)
{
    Set(header, display, gangSide, gangActive, gangMask0, gangMask1, gangMask2, gangMask3, gangMask4, gangMask5,
        gangMask6, gangMask7);
}

void CGanging::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gangSide,
                   const CBaseData& gangActive, const CBaseData& gangMask0, const CBaseData& gangMask1,
                   const CBaseData& gangMask2, const CBaseData& gangMask3, const CBaseData& gangMask4,
                   const CBaseData& gangMask5, const CBaseData& gangMask6, const CBaseData& gangMask7)
{
    GlobalInfo = header;
    GraphInfo = display;
    GangSide.Copy(gangSide);
    GangActive.Copy(gangActive);
    GangMask0.Copy(gangMask0);
    GangMask1.Copy(gangMask1);
    GangMask2.Copy(gangMask2);
    GangMask3.Copy(gangMask3);
    GangMask4.Copy(gangMask4);
    GangMask5.Copy(gangMask5);
    GangMask6.Copy(gangMask6);
    GangMask7.Copy(gangMask7);
}

void CGanging::Copy(const CGanging& other)
{
    sonvia::CopyBlock(*this, other, kFields);
}

void CGanging::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CGanging::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CGanging::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

int CGanging::GetGangMask(int k) const
{
    if (k < 0 || k >= kChannels)
        k = 0;
    return (this->*kFields[kFirstMask + k].member).value;
}

void CGanging::SetGangMask(int k, int mask)
{
    if (k >= 0 && k < kChannels)
        (this->*kFields[kFirstMask + k].member).value = mask;
}

bool CGanging::IsGanged(int k, int t) const
{
    if (t < 0 || t >= kChannels)
        return false;
    return (GetGangMask(k) >> t) & 1;
}

void CGanging::ResetGangMask(int k)
{
    SetGangMask(k, 1 << (k & 7));
}

void CGanging::PackRecord(uint8_t* record) const
{
    sonvia::PutLe32(record, static_cast<uint32_t>(GangSide.value));
    sonvia::PutLe32(record + 4, static_cast<uint32_t>(GangActive.value));
    for (int k = 0; k < kChannels; ++k)
        record[8 + k] = static_cast<uint8_t>(GetGangMask(k));
}

void CGanging::UnpackRecord(const uint8_t* record)
{
    GangSide.value = static_cast<int32_t>(sonvia::GetLe32(record));
    GangActive.value = static_cast<int32_t>(sonvia::GetLe32(record + 4));
    for (int k = 0; k < kChannels; ++k)
        SetGangMask(k, record[8 + k]);
}

namespace sonvia {

void SetGangLink(CGanging& table, int a, int c, bool link, int channelCount)
{
    const int n = std::clamp(channelCount, 0, CGanging::kChannels);
    if (a < 0 || a >= n || c < 0 || c >= n)
        return;
    const int bit = 1 << a;
    const int f = link ? (table.GetGangMask(c) | bit) : (table.GetGangMask(c) & ~bit);
    table.SetGangMask(c, f);
    table.ResetGangMask(a);
    for (int i = 0; i < n; ++i) {
        if (link) {
            if ((f >> i) & 1)
                table.SetGangMask(i, f);
            else if (i != c)
                table.SetGangMask(i, table.GetGangMask(i) & ~bit);
        } else if (table.IsGanged(i, c)) {
            table.SetGangMask(i, f);
        }
    }
}

} // namespace sonvia
