#include "model/CPwrprotect.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CPwrprotect, wxObject);

namespace {
void CopyPair(CBaseData (&to)[2], const CBaseData (&from)[2])
{
    to[0].Copy(from[0]);
    to[1].Copy(from[1]);
}
} // namespace

CPwrprotect::CPwrprotect(const CGlobalInfo& header, const CGraphInfo& display, const Pair& reductThresh,
                         const Pair& reduction, const Pair& maxCntr, const Pair& byp)
{
    Set(header, display, reductThresh, reduction, maxCntr, byp);
}

void CPwrprotect::Set(const CGlobalInfo& header, const CGraphInfo& display, const Pair& reductThresh,
                      const Pair& reduction, const Pair& maxCntr, const Pair& byp)
{
    GlobalInfo = header;
    GraphInfo = display;
    CopyPair(ReductThresh, reductThresh);
    CopyPair(Reduction, reduction);
    CopyPair(MaxCntr, maxCntr);
    CopyPair(Byp, byp);
}

void CPwrprotect::Copy(const CPwrprotect& other)
{
    if (&other != this)
        Set(other.GlobalInfo, other.GraphInfo, other.ReductThresh, other.Reduction, other.MaxCntr, other.Byp);
}

CBaseData* CPwrprotect::Param(int k)
{
    return const_cast<CBaseData*>(static_cast<const CPwrprotect*>(this)->Param(k));
}

const CBaseData* CPwrprotect::Param(int k) const
{
    if (k < 0 || k >= kParamCount)
        return nullptr;
    const Pair* settings[] = {&ReductThresh, &Reduction, &MaxCntr, &Byp};
    return &(*settings[k / 2])[k % 2];
}

void CPwrprotect::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    for (int k = 0; k < kParamCount; ++k)
        Param(k)->GlobalInfo.modified = flag;
}

void CPwrprotect::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    for (int i = 0; i < 2; ++i) {
        ReductThresh[i].Save(out);
        Reduction[i].Save(out);
        MaxCntr[i].Save(out);
        Byp[i].Save(out);
    }
}

void CPwrprotect::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    for (int i = 0; i < 2; ++i) {
        ReductThresh[i].Load(in);
        Reduction[i].Load(in);
        MaxCntr[i].Load(in);
        Byp[i].Load(in);
    }
}

bool CPwrprotect::ClampValues()
{
    bool changed = false;
    for (int k = 0; k < kParamCount; ++k)
        changed |= Param(k)->Clamp();
    return changed;
}

void CPwrprotect::ExportSource(wxTextOutputStream& out) const
{
    auto pair = [](const Pair& p) {
        return [&p](wxTextOutputStream& o) { o << wxString::Format("{%d,%d}", p[0].value, p[1].value); };
    };
    sonvia::SourceList(out).Item(pair(ReductThresh)).Item(pair(Reduction)).Item(pair(MaxCntr)).Item(pair(Byp));
}

void CPwrprotect::PackWords(uint8_t* words) const
{
    for (int k = 0; k < kParamCount; ++k)
        sonvia::PutLe32(words + 4 * k, static_cast<uint32_t>(Param(k)->value));
}

void CPwrprotect::UnpackWords(const uint8_t* words)
{
    for (int k = 0; k < kParamCount; ++k)
        Param(k)->value = static_cast<int32_t>(sonvia::GetLe32(words + 4 * k));
}
