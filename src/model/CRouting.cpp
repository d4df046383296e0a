#include "model/CRouting.h"

#include <array>

#include <wx/txtstrm.h>

#include "model/BlockFields.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRouting, wxObject);

namespace {
constexpr std::array<sonvia::ParamField<CRouting>, 1> kFields{{
    {&CRouting::Routing, 0, 1, 0, 0, 3},
}};
} // namespace

CRouting::CRouting(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& routing)
{
    Set(header, display, routing);
}

void CRouting::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& routing)
{
    GlobalInfo = header;
    GraphInfo = display;
    Routing.Copy(routing);
}

void CRouting::Copy(const CRouting& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Routing);
}

void CRouting::SetModified(uint8_t flag)
{
    sonvia::SetBlockModified(*this, kFields, flag);
}

void CRouting::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out);
}

void CRouting::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in);
}

void CRouting::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    sonvia::ApplyParam<CRouting>(*this, kFields, msg.Reg(), msg);
}

bool CRouting::ClampValues()
{
    return sonvia::ClampParams<CRouting>(*this, kFields);
}

void CRouting::ExportSource(wxTextOutputStream& out) const
{
    sonvia::SourceList(out) << Routing;
}

void CRouting::PackWord(uint32_t& word) const
{
    sonvia::PackParams<CRouting>(*this, kFields, &word);
}

void CRouting::UnpackWord(uint32_t word)
{
    sonvia::UnpackParams<CRouting>(*this, kFields, &word);
}
