/*
 * Shows a 28-band graphic EQ as a page of fader strips and keeps the display, the parameter block
 * and the device in step. A fader move is clamped, sent and then shown by its strip, while curve
 * type, bypass, flattening and presets are handled by the page. Refreshing goes the other way: the
 * page has each strip reread its band from the block and sends nothing. Page and strips share the
 * same block through plain pointers, so it must outlive them, and a null block leaves the controls
 * without any effect on a device. The gain texts draw themselves from shared caches to keep fader
 * moves cheap.
 */
#include "panels/eq/GraphicEq.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "appstate/COptions.h"
#include "model/CGeq28.h"
#include "panels/common/AccessRule.h"
#include "panels/common/OnSwitch.h"
#include "panels/common/PanelFamily.h"
#include "panels/eq/PresetExchange.h"
#include "widgets/KitFont.h"
#include "widgets/OwnRepaints.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxFader.h"

// Creation by class name goes through the default constructors, which leave the block null; the
// methods that need a block test for that.
wxIMPLEMENT_DYNAMIC_CLASS(LmGeqlnCtrlpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmGeqpanel, wxPanel);

namespace {

const char* const kThirdOctaves[] = {"20",  "25",  "31.5", "40",  "50",  "63",  "80",   "100",  "125", "160", "200",
                                     "250", "315", "400",  "500", "630", "800", "1k0",  "1k25", "1k6", "2k0", "2k5",
                                     "3k15", "4k0", "5k0", "6k3", "8k0", "10k0", "12k5", "16k0", "20k0"};

// Band 0 carries the dB scale; the others are bare faders.
constexpr long kScaleFaderStyle = wxBORDER_NONE | 0x1F0;
// Without the scale the strip is 24 pixels wide instead of 58.
constexpr long kBareFaderStyle = wxBORDER_NONE | 0x130;
constexpr int kDivisions = 8;
// Nine labels for the ends of eight divisions. Each division is 3 dB, which is 15 raw gain steps
// of 0.2 dB.
const wxString kScaleLabels[] = {"-12dB", "- 9dB", "- 6dB", "- 3dB", "  0dB", "+ 3dB", "+ 6dB", "+ 9dB", "+12dB"};

const wxString kCurveTypes[] = {"EZCurve", "Type 1", "Type 2"};
// Copying and pasting must use the same format name, or a copied EQ would not be found again.
const wxString kClipboardFormat = "zwx_processor_geq";

void PaintNothing(wxWindow& window)
{
#ifdef __WXGTK__
    // Nothing to validate: a drawing context would only cost its making.
    window.Bind(wxEVT_PAINT, [](wxPaintEvent&) {});
#else
    // The paint context must be made although nothing is drawn: on Windows it is what validates
    // the area, and without it paint events would keep coming.
    window.Bind(wxEVT_PAINT, [&window](wxPaintEvent&) { wxPaintDC dc(&window); });
#endif
}

} // namespace

// ---- the gain text ----

namespace sonvia {

GainText::GainText(wxWindow* parent, const wxString& text) : m_text(text)
{
    Create(parent, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE);
    // The system then erases no background, so OnPaint has to cover the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Taken here as well as in SetFont, so that the caches have a valid key even if no font is
    // ever set.
    m_fontKey = GetFont().GetNativeFontInfoDesc();
    Bind(wxEVT_PAINT, &GainText::OnPaint, this);
}

bool GainText::SetFont(const wxFont& font)
{
    // False means that the font did not change, in which case the key and the cached best size
    // still hold.
    if (!wxWindow::SetFont(font))
        return false;
    m_fontKey = GetFont().GetNativeFontInfoDesc();
    InvalidateBestSize();
    return true;
}

void GainText::SetLabel(const wxString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    // The best size is not recalculated: the strip reserves room for the widest text once, so a
    // new gain never moves the layout. No erasing is needed, since the picture covers the whole
    // window.
    Refresh(false);
}

wxSize GainText::Extent(const wxString& text) const
{
    // Few texts in a few fonts: each measured once.
    static std::map<std::pair<wxString, wxString>, wxSize> measured;
    // The cache is shared by all gain texts, while GetTextExtent measures in this window's own
    // font. The key must therefore always describe the current font, or one window would store
    // wrong sizes for the others.
    const auto key = std::make_pair(m_fontKey, text);
    auto found = measured.find(key);
    if (found == measured.end())
        found = measured.emplace(key, GetTextExtent(text)).first;
    return found->second;
}

wxSize GainText::DoGetBestSize() const
{
    // An empty text is measured as "0", so the window keeps the height of a line.
    return Extent(m_text.empty() ? wxString("0") : m_text);
}

void GainText::OnPaint(wxPaintEvent&)
{
    // Made before the early return for an empty client area, so that every paint event gets its
    // context.
    wxPaintDC dc(this);
    // Each text drawn once per font, colours and size into a picture, then only copied: the
    // text layout costs far more than the copy. Shared by every band (122 texts in one look);
    // kept to the end of the program, never destroyed after the toolkit.
    using Pictures = std::map<std::tuple<wxString, wxString, wxUint32, wxUint32, int, int>, wxBitmap>;
    static auto* pictures = new Pictures;
    // Bounds the memory when sizes, fonts or colours keep changing. It is emptied before the
    // lookup, so the iterator found below stays valid.
    if (pictures->size() > 1024)
        pictures->clear();
    // Greyed as a native text would be: by its own state and its parents', not the frame's.
    bool enabled = true;
    for (const wxWindow* window = this; window && !window->IsTopLevel(); window = window->GetParent())
        enabled = enabled && window->IsThisEnabled();
    const wxColour colour = enabled ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    const wxColour back = GetBackgroundColour();
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    // Everything that changes the pixels belongs in the key. The enabled state needs no entry of
    // its own, because it acts only through the text colour.
    const auto key = std::make_tuple(m_fontKey, m_text, colour.GetRGBA(), back.GetRGBA(), size.x, size.y);
    auto found = pictures->find(key);
    if (found == pictures->end()) {
        wxBitmap picture(size);
        wxMemoryDC memory(picture);
        memory.SetBackground(wxBrush(back));
        memory.Clear();
        if (!m_text.empty()) {
            const wxSize text = Extent(m_text);
            memory.SetFont(GetFont());
            memory.SetTextForeground(colour);
            // If the text is larger than the window, the offsets turn negative and it is cut
            // evenly on both sides.
            memory.DrawText(m_text, (size.x - text.x) / 2, (size.y - text.y) / 2);
        }
        // A bitmap must be taken out of its memory context before it is drawn elsewhere. The map
        // then shares its reference-counted data and does not copy the pixels.
        memory.SelectObject(wxNullBitmap);
        found = pictures->emplace(key, picture).first;
    }
    dc.DrawBitmap(found->second, 0, 0);
}

} // namespace sonvia

// ---- one band ----

LmGeqlnCtrlpanel::LmGeqlnCtrlpanel(wxWindow* parent, int band, CGeqln* block, CDeviceNode* node)
    : m_band(band), m_block(block)
{
    BindNode(node);
    // Without a block the limits stay at the declared 16 to 136.
    if (block)
        m_limits.TakeDescriptor(block->Gain);
    CreatePanel(parent, wxID_ANY, wxBORDER_NONE);
}

void LmGeqlnCtrlpanel::CreateControls()
{
    const bool scale = m_band == 0;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner);
    auto* grid = new wxGridBagSizer(0, 0);
    inner->Add(grid);
    outer->Add(new wxBoxSizer(wxHORIZONTAL));

    const wxFont small = sonvia::KitFont(7);
    m_label = new wxStaticText(this, wxID_STATIC, "100");
    m_label->SetFont(small);
    grid->Add(m_label, wxGBPosition(0, 0), wxDefaultSpan,
              (scale ? wxALIGN_RIGHT : wxALIGN_CENTER_HORIZONTAL) | wxALIGN_CENTER_VERTICAL | wxALL, 1);

    m_fader = new zwxFader(this, kFaderId, wxDefaultPosition, wxSize(scale ? 58 : 24, 200),
                           scale ? kScaleFaderStyle : kBareFaderStyle, "fader", nullptr, nullptr, nullptr);
    m_fader->SetFont(small);
    // The fader and the gain text are handed the strip's colours explicitly; the text fills its
    // own background with the one it is given.
    m_fader->SetBackgroundColour(GetBackgroundColour());
    m_fader->SetForegroundColour(GetForegroundColour());
    m_fader->SetRange(kGainLow, kGainHigh);
    m_fader->SetValue(kGainFlat);
    m_fader->divisionCount = kDivisions;
    if (scale) {
        m_fader->SetScaleLabels(wxArrayString(std::size(kScaleLabels), kScaleLabels));
        m_fader->FitLabels();
        m_fader->Refresh();
    }
    grid->Add(m_fader, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER | wxFIXED_MINSIZE, 0);

    m_value = new sonvia::GainText(this, "+12.0");
    m_value->SetFont(sonvia::KitFont(6));
    m_value->SetBackgroundColour(GetBackgroundColour());
    m_value->SetForegroundColour(GetForegroundColour());
    // As wide as the placeholder in the small font, not in the default one it was made in.
    m_value->SetInitialSize(wxSize(m_value->GetTextExtent("+12.0").x + 2, -1));
    grid->Add(m_value, wxGBPosition(2, 0), wxDefaultSpan, wxALIGN_CENTER | (scale ? wxLEFT : wxALL), scale ? 5 : 1);

    // A step or a refresh repaints the fader and the text alone, not the strip and page.
    sonvia::KeepRepaintsOwn(m_fader);
    sonvia::KeepRepaintsOwn(m_value);
    PaintNothing(*this);
    Bind(wxEVT_SLIDER, &LmGeqlnCtrlpanel::OnFaderChanged, this);

    // Values come first and access second, so that the last layout is done with the final label
    // and the final set of visible controls.
    UpdateFromBlock();
    ApplyAccessState(CurrentAccessOptions());
}

wxString LmGeqlnCtrlpanel::FreqLabel(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(kThirdOctaves)))
        return "---";
    return kThirdOctaves[index];
}

wxString LmGeqlnCtrlpanel::GainToText(int raw)
{
    if (raw == 0)
        return "---";
    // Raw 76 is 0 dB and each step is 0.2 dB: 16 gives "-12.0", 81 gives "1.0" and 136 gives
    // "12.0", with no plus sign. Raw 0 lies below the fader's range and is shown as dashes.
    return wxString::Format("%.1f", 0.2 * (raw - kGainFlat));
}

int LmGeqlnCtrlpanel::ClampGain(int raw) const
{
    return m_limits.ClampLevel(raw);
}

void LmGeqlnCtrlpanel::ShowGain()
{
    m_fader->SetValue(static_cast<float>(m_gain));
    m_value->SetLabel(GainToText(m_gain));
}

void LmGeqlnCtrlpanel::UpdateFromBlock()
{
    if (!m_block)
        return;
    const wxString label = FreqLabel(m_block->Freq.value);
    // Only a changed label can change the width, so an ordinary refresh is spared the layout.
    if (label != m_label->GetLabel()) {
        m_label->SetLabel(label);
        Layout();
    }
    // The block's gain is taken as it is; clamping is applied to values on their way out, from the
    // fader or a preset.
    m_gain = m_block->Gain.value;
    ShowGain();
}

void LmGeqlnCtrlpanel::ApplyAccessState(const COptions& options)
{
    if (!m_block)
        return;
    const sonvia::Access access = sonvia::AccessRule(options, m_block->Gain.GlobalInfo);
    const bool shown = access != sonvia::Access::Hidden;
    m_fader->Show(shown);
    m_value->Show(shown);
    // A gain that may be seen but not edited keeps its fader visible and read-only, while its text
    // is greyed. The frequency label is not touched here and stays even when the gain is hidden.
    if (shown) {
        m_fader->SetReadOnly(access != sonvia::Access::Enabled);
        m_value->Enable(access == sonvia::Access::Enabled);
    }
    Layout();
}

void LmGeqlnCtrlpanel::SendGain(int raw)
{
    if (m_block)
        SendValue(m_block->Gain, raw);
}

// The page calls this after its single "Flat" write, so the block is changed directly; sending
// here would add one write per band.
void LmGeqlnCtrlpanel::ResetToFlat()
{
    m_gain = m_limits.Clamp(kGainFlat);
    if (m_block)
        m_block->Gain.value = m_gain;
    ShowGain();
}

void LmGeqlnCtrlpanel::OnFaderChanged(wxCommandEvent&)
{
    // The fader's float is cut to a whole raw step, so 80.7 becomes 80 and reads "0.8". The
    // clamped value goes back into the fader, so that its position matches what is sent.
    m_gain = ClampGain(static_cast<int>(m_fader->GetValue()));
    m_fader->SetValue(static_cast<float>(m_gain));
    SendGain(m_gain);
    m_fader->Refresh();
    // Paints at once instead of waiting for the event queue to empty, so the fader follows a quick
    // drag.
    m_fader->Update();
    m_value->SetLabel(GainToText(m_gain));
}

// ---- the page ----

LmGeqpanel::LmGeqpanel(wxWindow* parent, CGeq28* block, CDeviceNode* node) : m_block(block)
{
    BindNode(node);
    CreatePanel(parent, wxID_ANY, wxTAB_TRAVERSAL);
    if (block) {
        // The limits are needed only when a preset is applied, so they can be filled in after the
        // panel is created.
        m_typeLimits = {block->Type.GlobalInfo.min, block->Type.GlobalInfo.max, 0, 0};
        m_typeLimits.TakeDescriptor(block->Type);
        m_bypassLimits = {block->Bypass.GlobalInfo.min, block->Bypass.GlobalInfo.max, 0, 0};
        m_bypassLimits.TakeDescriptor(block->Bypass);
    }
}

void LmGeqpanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 1);
    auto* controls = new wxGridBagSizer(0, 0);
    row->Add(controls, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, 1);
    auto* strips = new wxGridBagSizer(0, 0);
    row->Add(strips, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, 1);

    m_curve = new wxComboBox(this, kCurveId, kCurveTypes[0], wxDefaultPosition, wxSize(70, 19),
                             wxArrayString(std::size(kCurveTypes), kCurveTypes), wxCB_READONLY, wxDefaultValidator,
                             "comboBox");
    m_curve->SetForegroundColour(sonvia::kBoxedText);
    m_curve->SetBackgroundColour(sonvia::kBoxedBack);
    m_curve->SetFont(sonvia::BoxedFont());
    m_curve->SetSelection(0);
    // The toolkit's combo box needs room for its button beside the longest item.
    m_curve->SetMinSize(wxSize(std::max(70, m_curve->GetBestSize().x), -1));
    const int centred = wxALIGN_CENTER | wxALL;
    controls->Add(m_curve, wxGBPosition(0, 0), wxDefaultSpan, centred, 1);
    controls->Add(5, 5, wxGBPosition(1, 0), wxDefaultSpan, centred, 5);

    // "Flat" is a push button with the faces of the on/off switch.
    m_flat = sonvia::MakePushSwitch(this, kFlatId, "Flat");
    m_flat->SetColours(wxColour(0, 0, 100), *wxBLACK);
    controls->Add(m_flat, wxGBPosition(2, 0), wxDefaultSpan, centred, 1);
    controls->Add(5, 5, wxGBPosition(3, 0), wxDefaultSpan, centred, 5);
    m_bypass = sonvia::MakeOnSwitch(this, kBypassId, "On");
    m_bypass->SetColours(wxColour(0, 0, 100), *wxBLACK);
    controls->Add(m_bypass, wxGBPosition(4, 0), wxGBSpan(1, 2), centred, 1);

    for (int n = 0; n < CGeq28::kBands; ++n) {
        // A page without a block still gets all its strips, each with a null band. The node has
        // been bound before the controls are made, so m_node can be passed on.
        m_strips[n] = new LmGeqlnCtrlpanel(this, n, m_block ? &m_block->Bands[n] : nullptr, m_node);
        strips->Add(m_strips[n], wxGBPosition(0, n), wxDefaultSpan, centred, 1);
    }

    PaintNothing(*this);
    m_curve->Bind(wxEVT_COMBOBOX, &LmGeqpanel::OnCurveType, this);
    m_flat->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Flatten(); });
    m_bypass->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ToggleBypass(); });
    // Context menu events travel up from child windows, so a right click on a strip can open the
    // page's menu too. The access check runs at each opening and so follows changed options.
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) {
        sonvia::PopupPresetMenu(*this, CanApplyPresets(CurrentAccessOptions()), kClipboardFormat);
    });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { CopyToClipboard(); }, sonvia::kMenuCopy);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { PasteFromClipboard(); }, sonvia::kMenuPaste);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { SavePreset(); }, sonvia::kMenuSave);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { LoadPreset(); }, sonvia::kMenuLoad);

    // The strips have already filled themselves while being made; this pass also sets the page's
    // own controls.
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions());
}

LmGeqlnCtrlpanel* LmGeqpanel::GetStrip(int band) const
{
    return band >= 0 && band < CGeq28::kBands ? m_strips[band] : nullptr;
}

void LmGeqpanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_block)
        return;
    for (LmGeqlnCtrlpanel* strip : m_strips)
        strip->UpdateFromBlock();
    m_curveType = m_block->Type.value;
    // A type outside the list selects nothing.
    m_curve->SetSelection(m_curveType >= 0 && m_curveType < static_cast<int>(std::size(kCurveTypes)) ? m_curveType
                                                                                                      : wxNOT_FOUND);
    m_bypassValue = m_block->Bypass.value;
    // The button reads "On" while the parameter is a bypass, so it is checked when the value is 0.
    m_bypass->SetChecked(m_bypassValue == 0);
}

void LmGeqpanel::ApplyAccessState(const COptions& options)
{
    if (!m_block)
        return;
    for (int n = 0; n < CGeq28::kBands; ++n) {
        // Two levels apply: the band's own flags govern the whole strip, then the strip applies
        // the flags of its gain to the fader and text inside it.
        sonvia::ApplyAccess(sonvia::AccessRule(options, m_block->Bands[n].GlobalInfo), {m_strips[n]});
        m_strips[n]->ApplyAccessState(options);
    }
    sonvia::ApplyAccess(sonvia::AccessRule(options, m_block->Type.GlobalInfo), {m_curve});
    // "Flat" has no access rule of its own here and follows that of the bypass.
    sonvia::ApplyAccess(sonvia::AccessRule(options, m_block->Bypass.GlobalInfo), {m_flat, m_bypass});
    Layout();
}

bool LmGeqpanel::CanApplyPresets(const COptions& options) const
{
    if (!m_block)
        return false;
    // Visible is not enough: a single parameter that is read-only or hidden blocks the whole
    // preset, so none is ever applied in part. Frequencies are not tested because ApplyPreset does
    // not write them.
    const auto editable = [&options](const CGlobalInfo& flags) {
        return sonvia::AccessRule(options, flags) == sonvia::Access::Enabled;
    };
    if (!editable(m_block->Type.GlobalInfo) || !editable(m_block->Bypass.GlobalInfo))
        return false;
    for (const CGeqln& band : m_block->Bands) {
        if (!editable(band.GlobalInfo) || !editable(band.Gain.GlobalInfo))
            return false;
    }
    return true;
}

void LmGeqpanel::SendCurveType(int value)
{
    if (m_block)
        SendValue(m_block->Type, value);
}

void LmGeqpanel::SendBypass(int value)
{
    m_bypassValue = value;
    if (m_block)
        SendValue(m_block->Bypass, value);
}

void LmGeqpanel::SendFlat()
{
    if (m_block)
        SendValue(m_block->Flat, LmGeqlnCtrlpanel::kGainFlat);
}

void LmGeqpanel::UpdateCurveType()
{
    if (!m_block)
        return;
    SendCurveType(m_curveType);
    // The bands' copies are kept equal to the page's type, so a preset made from the block carries
    // the same type everywhere.
    for (CGeqln& band : m_block->Bands)
        band.Type.value = m_curveType;
}

void LmGeqpanel::OnCurveType(wxCommandEvent& event)
{
    event.Skip();
    m_curveType = m_curve->GetSelection();
    // Without a selection the index is -1, which must not reach the device as a type.
    if (m_curveType != wxNOT_FOUND)
        UpdateCurveType();
}

void LmGeqpanel::ToggleBypass()
{
    // Any value other than 0 counts as bypassed and toggles to 0; 0 toggles to 1.
    const int bypass = m_bypassValue != 0 ? 0 : 1;
    m_bypass->SetChecked(bypass == 0);
    SendBypass(bypass);
}

void LmGeqpanel::Flatten()
{
    if (wxMessageBox("Would you really flat all GEQ bands?", "Confirm", wxYES_NO | wxNO_DEFAULT | wxICON_NONE, this) !=
        wxYES)
        return;
    SendFlat();
    // The one write covers the device, so the strips only bring the block and the display to the
    // same state.
    for (LmGeqlnCtrlpanel* strip : m_strips)
        strip->ResetToFlat();
}

void LmGeqpanel::ApplyPreset(const CGeq28& preset)
{
    if (!m_block)
        return;
    for (int n = 0; n < CGeq28::kBands; ++n)
        m_strips[n]->SendGain(m_strips[n]->ClampGain(preset.Bands[n].Gain.value));
    m_curveType = m_typeLimits.Clamp(preset.Type.value);
    // Sends m_curveType, which must therefore be set first.
    UpdateCurveType();
    SendBypass(m_bypassLimits.Clamp(preset.Bypass.value));
}

void LmGeqpanel::ApplyAndRefresh(const CGeq28& preset)
{
    wxBusyCursor busy;
    ApplyPreset(preset);
    // ApplyPreset does not refresh the faders or the curve list, so the controls are read again
    // from the block once all writes are done.
    UpdateFromDevice();
}

void LmGeqpanel::CopyToClipboard()
{
    if (!m_block)
        return;
    wxXmlDocument doc;
    CGeq28::ToXml(doc, *m_block);
    sonvia::CopyPresetText(kClipboardFormat, sonvia::PresetDocumentText(doc));
}

void LmGeqpanel::PasteFromClipboard()
{
    // Access is tested again here, because this method is public and can be called without the
    // menu.
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return;
    wxString text;
    wxXmlDocument doc;
    // The order matters: parsing needs the text that the first call fetches. If either fails, the
    // paste ends quietly with nothing changed.
    if (!sonvia::PastePresetText(kClipboardFormat, text) || !sonvia::ParsePresetText(text, doc))
        return;
    // Reading goes into a copy of the present EQ, so a preset that fails halfway leaves the block
    // and the device as they were.
    CGeq28 copy(*m_block);
    if (!CGeq28::FromXml(doc, copy)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't paste processor Preset ", "Paste GEQ Preset");
        return;
    }
    ApplyAndRefresh(copy);
}

bool LmGeqpanel::SavePreset()
{
    // Saving changes nothing on the device, so it needs a block but no edit rights.
    if (!m_block)
        return false;
    const wxString path = sonvia::AskPresetFile(this, "Store GEQ Preset", "geq", true);
    // An empty path means that no file was chosen; the method returns false without an error
    // message.
    if (path.empty())
        return false;
    if (!m_block->SaveXmlFile(path)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't store the processor Preset ", "Store GEQ Preset");
        return false;
    }
    return true;
}

bool LmGeqpanel::LoadPreset()
{
    if (!m_block || !CanApplyPresets(CurrentAccessOptions()))
        return false;
    const wxString path = sonvia::AskPresetFile(this, "Load GEQ Preset", "geq", false);
    if (path.empty())
        return false;
    // As with pasting, the file is read into a copy, and nothing is sent until it has been read
    // completely.
    CGeq28 copy(*m_block);
    if (!CGeq28::LoadXmlFile(path, copy)) {
        sonvia::ShowPresetError(GetMainWindow(), "Error! Can't load the processor Preset ", "Load GEQ Preset");
        return false;
    }
    ApplyAndRefresh(copy);
    return true;
}
