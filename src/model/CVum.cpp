#include "model/CVum.h"

#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CVum, wxObject);

namespace {
constexpr std::array<sonvia::ParamField<CVum>, 3> kFields{{
    {&CVum::Reading, 0, 1, 0, 0, 5},
    {&CVum::VumParam1, 1, 1, 0, 5, 2},
    {&CVum::VumParam2, 2, 1, 0, 7, 2},
}};
} // namespace

CVum::CVum(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& reading,
           const CBaseData& vumParam1, const CBaseData& vumParam2)
{
    Set(header, display, reading, vumParam1, vumParam2);
}

void CVum::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& reading,
               const CBaseData& vumParam1, const CBaseData& vumParam2)
{
    GlobalInfo = header;
    GraphInfo = display;
    Reading.Copy(reading);
    VumParam1.Copy(vumParam1);
    VumParam2.Copy(vumParam2);
}

void CVum::Copy(const CVum& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Reading, other.VumParam1, other.VumParam2);
}

void CVum::CopyValues(const CVum& other)
{
    sonvia::CopyBlockValues(*this, other, kFields);
}

void CVum::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CVum::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CVum::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CVum::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    ApplyRegister(msg.Reg(), msg);
}

void CVum::ApplyRegister(int reg, const sonvia::RegisterMessage& msg)
{
    sonvia::ApplyParam<CVum>(*this, kFields, reg, msg);
}

void CVum::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << 0 << VumParam1 << VumParam2;
}

void CVum::PackWord(uint32_t& word) const
{
    sonvia::PackParams<CVum>(*this, kFields, &word);
}

void CVum::UnpackWord(uint32_t word)
{
    sonvia::UnpackParams<CVum>(*this, kFields, &word);
}
