#include "model/CDynEq.h"

#include <wx/txtstrm.h>

wxIMPLEMENT_DYNAMIC_CLASS(CDynEq, wxObject);

// Member order, with the register inside the band and the bit field of the band record.
const std::array<sonvia::ParamField<CDynEq>, 10> CDynEq::kFields{{
    {&CDynEq::Type, 0, 1, 0, 22, 3},
    {&CDynEq::Freq, 3, 1, 0, 0, 8},
    {&CDynEq::Band, 2, 1, 0, 16, 6},
    {&CDynEq::Gain, 1, 1, 0, 8, 8},
    {&CDynEq::Atk, 4, 1, 1, 8, 7},
    {&CDynEq::Rel, 5, 1, 1, 15, 7},
    {&CDynEq::Thr, 6, 1, 1, 0, 8},
    {&CDynEq::Inv, 8, 1, 1, 22, 2},
    {&CDynEq::Side, 7, 1, 1, 24, 2},
    {&CDynEq::Byp, 9, 1, 1, 26, 2},
}};

namespace {
constexpr int kInputVumRegister = 11;
constexpr int kGainVumRegister = 14;
constexpr int kVumRegisters = 3;
constexpr int kLastBankRegister = 3 * CDynEq::kRegisters - 1;
} // namespace

CDynEq::CDynEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
               const CBaseData& band, const CBaseData& gain, const CBaseData& atk, const CBaseData& rel,
               const CBaseData& thr, const CBaseData& inv, const CBaseData& side, const CBaseData& byp,
               const CVum& inputVum, const CVum& gainVum)
{
    Set(header, display, type, freq, band, gain, atk, rel, thr, inv, side, byp, inputVum, gainVum);
}

void CDynEq::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type,
                 const CBaseData& freq, const CBaseData& band, const CBaseData& gain, const CBaseData& atk,
                 const CBaseData& rel, const CBaseData& thr, const CBaseData& inv, const CBaseData& side,
                 const CBaseData& byp, const CVum& inputVum, const CVum& gainVum)
{
    GlobalInfo = header;
    GraphInfo = display;
    Type.Copy(type);
    Freq.Copy(freq);
    Band.Copy(band);
    Gain.Copy(gain);
    Atk.Copy(atk);
    Rel.Copy(rel);
    Thr.Copy(thr);
    Inv.Copy(inv);
    Side.Copy(side);
    Byp.Copy(byp);
    InputVum.Copy(inputVum);
    GainVum.Copy(gainVum);
}

void CDynEq::Copy(const CDynEq& other)
{
    Set(other.GlobalInfo, other.GraphInfo, other.Type, other.Freq, other.Band, other.Gain, other.Atk, other.Rel,
        other.Thr, other.Inv, other.Side, other.Byp, other.InputVum, other.GainVum);
}

void CDynEq::CopyValues(const CDynEq& other)
{
    sonvia::CopyBlockValues(*this, other, kFields, &CDynEq::InputVum, &CDynEq::GainVum);
}

void CDynEq::Save(wxOutputStream& out) const
{
    sonvia::SaveBlock(*this, kFields, out, &CDynEq::InputVum, &CDynEq::GainVum);
}

void CDynEq::Load(wxInputStream& in)
{
    sonvia::LoadBlock(*this, kFields, in, &CDynEq::InputVum, &CDynEq::GainVum);
}

void CDynEq::PackSetup(uint8_t* record) const
{
    sonvia::PackRecord<kSetupSize / 4>(*this, kFields, record, [this](uint32_t* words) {
        InputVum.PackWord(words[2]);
        GainVum.PackWord(words[3]);
    });
}

void CDynEq::UnpackSetup(const uint8_t* record)
{
    sonvia::UnpackRecord<kSetupSize / 4>(*this, kFields, record, [this](const uint32_t* words) {
        InputVum.UnpackWord(words[2]);
        GainVum.UnpackWord(words[3]);
    });
}

void CDynEq::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    if (msg.Reg() > kLastBankRegister)
        return;
    const int reg = msg.Reg() % kRegisters;
    if (reg >= kGainVumRegister)
        GainVum.ApplyRegister(reg - kGainVumRegister, msg);
    else if (reg >= kInputVumRegister)
        InputVum.ApplyRegister(reg - kInputVumRegister, msg);
    else
        sonvia::ApplyParam<CDynEq>(*this, kFields, reg, msg);
    static_assert(kGainVumRegister + kVumRegisters == kRegisters);
}

bool CDynEq::ClampValues()
{
    return sonvia::ClampParams<CDynEq>(*this, kFields);
}

void CDynEq::ExportSource(wxTextOutputStream& out, int mode) const
{
    auto number = [&out](const CBaseData& p) { out << wxString::Format("%d,", p.value); };
    if (mode == 0) {
        out << "{";
        for (const CBaseData* p : {&Freq, &Gain, &Band, &Type, &Thr, &Atk, &Rel, &Inv, &Side, &Byp})
            number(*p);
        out << "0,";
        InputVum.ExportSource(out);
        out << ",";
        GainVum.ExportSource(out);
        out << "}";
    } else {
        for (const auto& f : kFields)
            number(this->*f.member);
    }
}
