/*
 * Shows and edits the equaliser bands of a device array with row widgets made for single-device
 * bands. The section keeps m_mirror, a copy of the array's bands in the rows' kind; each row edits
 * its mirror band, and Write carries the value on to the array's band and announces it to the
 * parent windows. Refreshes run the other way, from the array through SyncMirror into the rows.
 * Presets and pasted text are decoded into a copy of the bank and then applied row by row. The
 * bank must be mirrored before the rows are created.
 */
#include "array/ArrayEqPanels.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "devices/EqTypeCapability.h"
#include "editor/PanelMessageEvent.h"
#include "net/Msg4Vscp.h"
#include "panels/common/ColourButton.h"
#include "panels/common/PanelFamily.h"
#include "panels/common/ValueField.h"
#include "panels/eq/EqFamily.h"
#include "panels/eq/PresetExchange.h"
#include "widgets/PanelNotify.h"
#include "widgets/zwxSpinButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(ArrayParEqpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(ArrayStaticEqpanel, wxPanel);

namespace {

// As a node it is the one value UpdateFromDevice accepts; as a parameter it selects every row.
constexpr int kAll = 256;

// The six values a row writes, in the row's band and in the array's.
struct BandParam {
    CBaseData CParEq::*mirror;
    CBaseData CParEqArray::*array;
    // Names the parameter in the STATICEQ notification that Write sends.
    const char* word;
};

// Enable has no entry here: it lives in the array's band alone and is changed by ToggleEnable, not
// by Write.
constexpr BandParam kBandParams[] = {
    {&CParEq::Type, &CParEqArray::Type, "TYPE"},    {&CParEq::Freq, &CParEqArray::Freq, "FREQ"},
    {&CParEq::Band, &CParEqArray::Band, "BAND"},    {&CParEq::Gain, &CParEqArray::Gain, "GAIN"},
    {&CParEq::Flat, &CParEqArray::Flat, "FLAT"},    {&CParEq::Slope, &CParEqArray::Slope, "SLOPE"},
};

// The array's band in the rows' kind: the six parameters with their addresses and limits.
CParEq ToRowBand(const CParEqArray& band)
{
    CParEq row;
    row.GlobalInfo = band.GlobalInfo;
    row.GraphInfo = band.GraphInfo;
    for (const BandParam& p : kBandParams)
        row.*p.mirror = band.*p.array;
    return row;
}

// The mirror's address tells the section which array band belongs to the row. With another kind of
// parent the band is null, and Write and ToggleEnable then do nothing.
sonvia::ParEqRow* MakeArrayRow(wxWindow* parent, CParEq* mirror, CDeviceNode*)
{
    auto* section = dynamic_cast<ArrayStaticEqpanel*>(parent);
    return new ArrayParEqpanel(parent, mirror, section ? section->ArrayBandOf(mirror) : nullptr);
}

// Initialised by position, so the entries must keep the order of EqFamily's fields. MakeArrayRow
// is the entry that supplies rows of this file's kind.
const sonvia::EqFamily kArrayEq = {
    &sonvia::PanelRows<sonvia::family::Brisa>::look,
    29006,
    0,
    wxColour(),
    false,
    CStaticEqArray::kClipboardFormat,
    {"Array EQ", "On/Off", "Freq.", "Gain", "Shape", "Slope", "Type", "Clear"},
    {72, 65, 57, 65, 100, 90, 138, 26},
    false,
    &MakeArrayRow,
    nullptr,
    {},
    1,
    nullptr,
    "C",
    wxColour(),
    wxColour(),
    wxID_ANY,
    wxID_ANY,
};

} // namespace

// Row.

ArrayParEqpanel::ArrayParEqpanel(wxWindow* parent, CParEq* mirror, CParEqArray* band) : m_arrayBand(band)
{
    // Set before CreateRow, so that code running during the creation already finds the band's
    // state.
    m_enabled = band && band->Enable.value == 1;
    CreateRow(parent, mirror, nullptr, kArrayEq);
    AddEnableColumn();
    Bind(EVT_PANEL_NOTIFY, &ArrayParEqpanel::OnRowNotify, this);
    ShowEnable();
    EnableByFilterType();
}

void ArrayParEqpanel::AddEnableColumn()
{
    auto* grid = dynamic_cast<wxGridBagSizer*>(GetSizer());
    if (!grid)
        return;
    // Every column one to the right, the rightmost first, so that none overlaps.
    for (size_t i = grid->GetItemCount(); i-- > 0;) {
        auto* item = static_cast<wxGBSizerItem*>(grid->GetItem(i));
        const wxGBPosition pos = item->GetPos();
        // SetPos refuses a cell that is taken. With columns 0, 1 and 2, moving 2 to 3 first frees
        // 2 for 1, and so on down to 0. This counts on the items having been added from left to
        // right.
        item->SetPos(wxGBPosition(pos.GetRow(), pos.GetCol() + 1));
    }
    m_enable = new sonvia::ColourButton(this, kEnableId, wxGetTranslation("ENABLE"), wxSize(70, 20),
                                        sonvia::ColourButton::kToggle, "check");
    m_enable->Bind(wxEVT_TOGGLEBUTTON, [this](wxCommandEvent& event) {
        ToggleEnable();
        event.Skip();
    });
    grid->Add(m_enable, wxGBPosition(0, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    // No least size fixed now: the value boxes take their height once shown, and the row
    // stays as high as they are.
    SetMinSize(wxDefaultSize);
    InvalidateBestSize();
}

// Finds which of the six parameters is meant by comparing addresses, so param must be a member of
// this row's own mirror band; a reference to a copy matches nothing and is ignored.
void ArrayParEqpanel::Write(CBaseData& param, int value)
{
    CParEq* mirror = GetBand();
    if (!mirror || !m_arrayBand)
        return;
    for (const BandParam& p : kBandParams) {
        if (&(mirror->*p.mirror) != &param)
            continue;
        // Both bands hold the new value before the event goes out, so a handler that reads either
        // one sees it.
        param.value = value;
        (m_arrayBand->*p.array).value = value;
        // The page, register and size come from the mirror's parameter, which received them from
        // the array's band in ToRowBand.
        const ParameterMessage message =
            ParameterMessage::Make(param.VscpInfo.page, param.VscpInfo.reg, param.VscpInfo.size, value);
        sonvia::PanelMessageEvent event = sonvia::MakePanelNotify(this, "STATICEQ", p.word,
                                                                  sonvia::PanelMessage{message.bytes}, GetBandIndex());
        ProcessWindowEvent(event);
        return;
    }
}

void ArrayParEqpanel::OnRowNotify(wxCommandEvent& event)
{
    // Skipped first, so the event travels on to the parents whatever this row does with it.
    event.Skip();
    // The row's own words come after what they tell: a new type re-enables by ENABLE.
    if (event.GetEventObject() == this && !sonvia::FindPanelMessage(event) &&
        event.GetString() == "STATICEQ;TYPE")
        EnableByFilterType();
}

// Flips the band's Enable. Switching on also applies the row's values again; switching off changes
// no parameter and only greys the row.
void ArrayParEqpanel::ToggleEnable()
{
    if (!m_arrayBand || !GetBand())
        return;
    m_enabled = !m_enabled;
    m_arrayBand->Enable.value = m_enabled ? 1 : 0;
    if (m_enabled) {
        // A copy: the band's own flat value is read before the band goes flat.
        const CParEq own(*GetBand());
        ApplyBand(own);
    }
    ShowEnable();
    EnableByFilterType();
}

// The array's band decides, not the button: m_enabled is read back from it, which also picks up
// changes made elsewhere. The button may still be missing while the row is being built.
void ArrayParEqpanel::ShowEnable()
{
    if (m_arrayBand)
        m_enabled = m_arrayBand->Enable.value == 1;
    if (!m_enable)
        return;
    m_enable->SetValue(m_enabled);
    m_enable->SetBackgroundColour(m_enabled ? *wxGREEN : *wxLIGHT_GREY);
}

void ArrayParEqpanel::EnableByFilterType()
{
    // The type's rules go first because the loop below overrides them. The shape and slope boxes
    // are left out of the list: if the type disabled one, it stays disabled in a row that is on.
    ParEqRow::EnableByFilterType();
    const std::vector<wxWindow*> windows = {GetFlatButton(),           FreqField().Box(),    FreqField().Down(),
                                            FreqField().Up(),          GainField().Box(),    GainField().Down(),
                                            GainField().Up(),          BandField().Down(),   BandField().Up(),
                                            SlopeField().Down(),       SlopeField().Up(),    GetTypeList(),
                                            GetClearButton()};
    for (wxWindow* window : windows)
        window->Enable(m_enabled);
    // The shape and slope texts keep their type's state, but a row that is off offers
    // nothing to edit.
    if (!m_enabled) {
        BandField().Box()->Disable();
        SlopeField().Box()->Disable();
    }
}

// Section.

ArrayStaticEqpanel::ArrayStaticEqpanel(wxWindow* parent, CStaticEqArray* bank, sonvia::MainWindow* main)
    : m_bank(bank), m_main(main)
{
    // Comes before CreateSection, which receives the mirror the rows are built on.
    SyncMirror();
    CreateSection(parent, &m_mirror, nullptr, kPanelId, kArrayEq);
    // Bound after the section's own commands, so these run in their place.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, sonvia::kMenuCopy);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PasteFromClipboard(); }, sonvia::kMenuPaste);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { StorePreset(); }, sonvia::kMenuSave);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { LoadPreset(); }, sonvia::kMenuLoad);
    // Brings values and enable states into line once all the rows exist.
    UpdateFromDevice(kAll, 0, kAll, 0);
}

void ArrayStaticEqpanel::SyncMirror()
{
    if (!m_bank)
        return;
    // Assigned in place: rows keep pointers to these bands and ArrayBandOf compares their
    // addresses, so the elements must not move.
    for (size_t k = 0; k < m_mirror.Bands.size(); ++k)
        m_mirror.Bands[k] = ToRowBand(m_bank->Bands[k]);
}

// Band k of the mirror stands for band k of the bank. Null without a bank or for a band that is
// not in this mirror.
CParEqArray* ArrayStaticEqpanel::ArrayBandOf(const CParEq* mirror)
{
    for (size_t k = 0; m_bank && k < m_mirror.Bands.size(); ++k)
        if (&m_mirror.Bands[k] == mirror)
            return &m_bank->Bands[k];
    return nullptr;
}

ArrayParEqpanel* ArrayStaticEqpanel::GetArrayRow(int index) const
{
    return dynamic_cast<ArrayParEqpanel*>(GetRow(index));
}

// Refreshes from the bank, for the array as a whole only; a call for a single node is ignored.
void ArrayStaticEqpanel::UpdateFromDevice(int node, int, int parameter, int)
{
    if (node != kAll || !m_bank)
        return;
    // Registers are numbered through the rows, kRegisters to each: 2 * kRegisters + 1 belongs to
    // row 2. Numbers outside the rows are dropped before the division below uses them.
    if (parameter != kAll && (parameter < 0 || parameter >= kRows * CParEq::kRegisters))
        return;
    // The whole mirror is renewed even for one parameter, since the section's refresh shows what
    // the mirror holds.
    SyncMirror();
    StaticEqSection::UpdateFromDevice(kAll, 0, parameter, 0);
    for (int k = 0; k < kRows; ++k) {
        ArrayParEqpanel* row = GetArrayRow(k);
        if (!row || (parameter != kAll && k != parameter / CParEq::kRegisters))
            continue;
        // The section's refresh enabled the row by its type alone; ENABLE rules again.
        row->ShowEnable();
        row->EnableByFilterType();
    }
}

// Goes through the rows instead of assigning to the bank. ToRowBand passes on the six parameters
// only, so the Enable values in the given bank are not handed to the rows.
void ArrayStaticEqpanel::ApplyBands(const CStaticEqArray& bank)
{
    for (int k = 0; k < kRows; ++k)
        if (sonvia::ParEqRow* row = GetRow(k))
            row->ApplyBand(ToRowBand(bank.Bands[static_cast<size_t>(k)]));
}

void ArrayStaticEqpanel::ApplyAndRefresh(const CStaticEqArray& bank)
{
    wxBusyCursor busy;
    ApplyBands(bank);
    // Run after all bands are applied, so the rows end up showing what the bank really holds.
    UpdateFromDevice(kAll, 0, kAll, 0);
}

bool ArrayStaticEqpanel::LoadPreset()
{
    if (!m_bank)
        return false;
    // An empty path ends the command without an error box.
    const wxString path = sonvia::AskPresetFile(this, "Load Eq. Preset", "peq", false);
    if (path.empty())
        return false;
    // Loading works on a copy, so a file that fails halfway leaves the bank as it was. Whatever
    // the loader does not set keeps its present value.
    CStaticEqArray copy(*m_bank);
    if (!CStaticEqArray::LoadXmlFile(path, copy)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load Eq. Preset");
        return false;
    }
    ApplyAndRefresh(copy);
    return true;
}

bool ArrayStaticEqpanel::StorePreset()
{
    if (!m_bank)
        return false;
    const wxString path = sonvia::AskPresetFile(this, "Store Eq. Preset", "peq", true);
    if (path.empty())
        return false;
    if (!m_bank->SaveXmlFile(path)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store Eq. Preset");
        return false;
    }
    return true;
}

void ArrayStaticEqpanel::CopyToClipboard()
{
    if (!m_bank)
        return;
    wxXmlDocument doc;
    // Taken from the bank itself, not from the mirror, which lacks the Enable values.
    CStaticEqArray::ToXml(doc, *m_bank);
    sonvia::CopyPresetText(CStaticEqArray::kClipboardFormat, sonvia::PresetDocumentText(doc));
}

void ArrayStaticEqpanel::PasteFromClipboard()
{
    if (!m_bank)
        return;
    wxString text;
    wxXmlDocument doc;
    // Clipboard content that is absent or does not parse is passed over silently; only a parsed
    // document that FromXml refuses brings up the error box.
    if (!sonvia::PastePresetText(CStaticEqArray::kClipboardFormat, text) || !sonvia::ParsePresetText(text, doc))
        return;
    // A copy for the same reason as in LoadPreset: refused content must not leave the bank half
    // changed.
    CStaticEqArray copy(*m_bank);
    if (!CStaticEqArray::FromXml(doc, copy)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste Eq. Preset");
        return;
    }
    ApplyAndRefresh(copy);
}
