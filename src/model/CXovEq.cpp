#include "model/CXovEq.h"

#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CXovEq, wxObject);

namespace {
constexpr std::array<sonvia::ParamField<CXovEq>, 3> kFields{{
    {&CXovEq::Type, 0, 1, 0, 0, 5},
    {&CXovEq::Freq, 1, 1, 0, 5, 8},
    {&CXovEq::Byp, 2, 1, 0, 13, 2},
}};
constexpr int kLastRegister = 2 * CXovEq::kRegisters - 1;
} // namespace

CXovEq::CXovEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
               const CBaseData& byp)
{
    Set(header, display, type, freq, byp);
}

void CXovEq::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& freq, const CBaseData& byp)
{
    GlobalInfo = header;
    GraphInfo = display;
    Type.Copy(type);
    Freq.Copy(freq);
    Byp.Copy(byp);
}

void CXovEq::Copy(const CXovEq& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Type, other.Freq, other.Byp);
}

void CXovEq::CopyValues(const CXovEq& other)
{
    sonvia::CopyBlockValues(*this, other, kFields);
}

void CXovEq::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CXovEq::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CXovEq::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CXovEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    if (reg <= kLastRegister)
        sonvia::ApplyParam<CXovEq>(*this, kFields, reg % kRegisters, msg);
}

bool CXovEq::ClampValues()
{
    return sonvia::ClampParams<CXovEq>(*this, kFields);
}

void CXovEq::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Type << Freq << Byp;
}

void CXovEq::PackWord(uint32_t& word) const
{
    sonvia::PackParams<CXovEq>(*this, kFields, &word);
}

void CXovEq::UnpackWord(uint32_t word)
{
    sonvia::UnpackParams<CXovEq>(*this, kFields, &word);
}
