/*
 * Builds the small meter panels of the device pages and keeps their readings current. A meter
 * strip pairs a level bar with a gain-reduction bar, and a constant row settles the differences
 * between input and output and between device families; the concrete classes at the end only
 * supply that row and their block. The strip does not poll by itself: RefreshMeters has to be
 * called. The alarm strip shows status bars and identity texts and refreshes itself from a
 * one-second timer once it has device data. In both, Construct binds the node and stores what the
 * controls need before the panel is created.
 */
#include "panels/level/MeterStrips.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "devices/core/CCoreDeviceData.h"
#include "model/CComp.h"
#include "model/CCompbig.h"
#include "model/CLevel.h"
#include "model/CVum.h"
#include "net/CDeviceNode.h"
#include "panels/common/NodeReadings.h"
#include "widgets/KitFont.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxVumBar.h"

namespace sonvia {

// Each row gives, in order, whether the strip is for an output, the window id of the reduction
// bar, whether the strip takes the caller's window id, and the border style.
const MeterStripRow kBrisaInputMeterRow = {false, wxID_ANY, false, 0};
const MeterStripRow kBrisaOutputMeterRow = {true, 20196, false, 0};
const MeterStripRow PanelRows<family::Ruvo>::inputMeter = {false, wxID_ANY, true, wxBORDER_SIMPLE};
const MeterStripRow PanelRows<family::Ruvo>::outputMeter = {true, 21167, true, wxBORDER_SIMPLE};
const MeterStripRow PanelRows<family::Lm>::inputMeter = {false, wxID_ANY, true, wxBORDER_SIMPLE};
const MeterStripRow PanelRows<family::Lm>::outputMeter = {true, 22171, true, wxBORDER_SIMPLE};

namespace {

constexpr long kBarStyle = wxBORDER_NONE | 0x5210;
const wxSize kBarSize(30, 150);

// All texts of both strips are made here, so they share the kit's 8 point font. The default size
// lets the label fit its text.
wxStaticText* SmallText(wxWindow* parent, const wxString& text, const wxSize& size = wxDefaultSize, long style = 0)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text, wxDefaultPosition, size, style, "staticText");
    label->SetFont(KitFont(8));
    return label;
}

// A template because CComp and CCompbig both carry a Vum member and are passed here as separate
// types. A null block gives a null meter block, which RefreshMeters takes as no reduction to show.
template <class Dynamics>
CVum* ReductionOf(Dynamics* block)
{
    return block ? &block->Vum : nullptr;
}

void Repaint(wxWindow* window)
{
    if (window)
        window->Refresh(false);
}

} // namespace

// Meter strip

void MeterStrip::Construct(wxWindow* parent, CLevel* level, CVum* vum, CVum* reduction, CDeviceNode* node,
                           wxWindowID id)
{
    // Everything is stored before CreatePanel because CreateControls hands these pointers to the
    // bars and reads the row.
    BindNode(node);
    m_level = level;
    m_vum = vum;
    m_reduction = reduction;
    // Strips whose row does not ask for the caller's id get wxID_ANY, so the id argument has no
    // effect on them.
    CreatePanel(parent, m_row->ownWindowId ? id : wxID_ANY, m_row->border);
}

void MeterStrip::CreateControls()
{
    SetFont(KitFont(8));
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Output strips have a margin of 1 pixel, input strips one of 2.
    column->Add(row, 0, wxEXPAND | wxALL, m_row->output ? 1 : 2);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    row->Add(grid, 0, wxEXPAND | wxALL, 5);

    grid->Add(SmallText(this, "Meter ", wxSize(-1, 18)), wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 2);
    grid->Add(SmallText(this, "Lim.", wxSize(-1, 18)), wxGBPosition(0, 1), wxGBSpan(1, 1), wxEXPAND | wxALL, 2);
    // The two bar classes differ, but both are kept in m_levelBar, so refreshing and clearing need
    // not know which kind of strip this is.
    if (m_row->output)
        m_levelBar = new zwxOutVumBar16(this, wxID_ANY, m_vum, wxDefaultPosition, kBarSize, kBarStyle, "meter");
    else
        m_levelBar = new zwxInVumBar16(this, wxID_ANY, m_vum, wxDefaultPosition, kBarSize, kBarStyle, "meter");
    grid->Add(m_levelBar, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND | wxFIXED_MINSIZE, 0);
    // Created even when there is no reduction block, so the strip has the same layout in both
    // cases.
    m_reductionBar =
        new zwxVumReduct16(this, m_row->reductionId, m_reduction, wxDefaultPosition, kBarSize, kBarStyle, "meter");
    grid->Add(m_reductionBar, wxGBPosition(1, 1), wxGBSpan(1, 1), wxEXPAND | wxFIXED_MINSIZE, 0);
}

// Needs the controls, since the level bar is used without a test. A strip made by its default
// constructor must not be refreshed.
void MeterStrip::RefreshMeters()
{
    // The bars are left as they are while the device data is marked as modified. With no device
    // data the refresh goes ahead.
    if (m_deviceData && m_deviceData->IsModified())
        return;
    m_levelBar->RefreshValue();
    // The LED bars repaint themselves when a LED changed; the meters' faces stay.
    if (m_reduction) {
        const int reading = m_reduction->Reading.value;
        // Only readings from 0 to kSegments reach the bar. Anything else, such as -1, leaves the
        // last value on display instead of being clamped.
        if (reading >= 0 && reading <= zwxVumBar::kSegments && m_reductionBar->GetBar())
            m_reductionBar->GetBar()->SetValue(reading);
    }
}

// Unlike RefreshMeters, this also clears while the data is modified. Bars that are missing or have
// no block are passed over.
void MeterStrip::ClearMeters()
{
    for (VumMeter* bar : {m_levelBar, m_reductionBar}) {
        if (bar && bar->GetBlock()) {
            bar->ClearValue();
            Repaint(bar);
        }
    }
}

// Alarm strip

AlarmStrip::~AlarmStrip()
{
    // The strip is the timer's owner, so the timer must not send it another tick once destruction
    // has begun.
    m_timer.Stop();
}

void AlarmStrip::Construct(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    CreatePanel(parent, wxID_ANY, 0);
}

void AlarmStrip::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);

    auto* meters = new wxFlexGridSizer(3, 5, 0, 0);
    row->Add(meters, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    const char* captions[] = {"Voltage\nSupply", "Ampl.\nTemp.", "Over\nTemp."};
    // The three lists below run parallel to the captions. The third bar has a range of only 2,
    // which matches the values RefreshStatus gives it.
    const int maxima[] = {15, 15, 2};
    const int thresholds[] = {15, 15, 1};
    for (int n = 0; n < 3; ++n) {
        m_captions[n] = SmallText(this, captions[n], wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
        m_bars[n] = new zwxMeterBar(this, wxID_ANY, maxima[n], thresholds[n], wxColour(0, 255, 0), wxColour(255, 0, 0),
                                    wxDefaultPosition, wxSize(20, 80), 0, "meterBar");
        // The text \"0\" is a placeholder; it remains if the strip has no device data, as no
        // update follows then.
        m_readings[n] = SmallText(this, "0");
    }
    // Captions, bars and readings a row each; spacers between the meter columns.
    for (wxWindow* const* line : {reinterpret_cast<wxWindow* const*>(m_captions),
                                  reinterpret_cast<wxWindow* const*>(m_bars),
                                  reinterpret_cast<wxWindow* const*>(m_readings)}) {
        // The sizer fills its cells line by line, so each pass must add exactly five items: three
        // controls and the two spacers between them. One more or less would shift all the lines
        // after it.
        for (int n = 0; n < 3; ++n) {
            meters->Add(line[n], 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
            if (n < 2)
                meters->Add(5, 5);
        }
    }
    row->Add(5, 5);

    auto* identity = new wxFlexGridSizer(5, 2, 0, 0);
    row->Add(identity, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    const char* labels[] = {"Device Name  :", "Preset  :", "Group  :", "Device Type  :", "Fwr. Release  :"};
    for (int n = 0; n < 5; ++n) {
        identity->Add(SmallText(this, labels[n], wxDefaultSize, wxALIGN_RIGHT), 0, wxALIGN_RIGHT | wxALL, 2);
        // Five pairs of label and value fill the 5 by 2 grid. The preset text gets 150 pixels, the
        // others 80. The order must match that of IdentityTexts, whose results are assigned by
        // position.
        m_identity[n] = SmallText(this, "---", wxSize(n == 1 ? 150 : 80, -1));
        identity->Add(m_identity[n], 0, wxALIGN_LEFT | wxALL, 2);
    }
    // Without device data the placeholders stay and the timer is not started.
    if (!m_deviceData)
        return;
    // Fills the strip at once, as the first tick comes only after a second.
    UpdateFromDevice(256, 256, 256, 256);
    ShowMeters();
    // With the strip as owner, the timer's events arrive at the handler bound on the next line.
    // Start repeats until the timer is stopped.
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
    m_timer.Start(1000);
}

void AlarmStrip::UpdateFromDevice(int, int, int, int)
{
    // The four arguments are ignored: identity and status are both read afresh.
    RefreshIdentity();
    RefreshStatus();
}

void AlarmStrip::Tick()
{
    if (!m_deviceData)
        return;
    // The state of the node is checked on every tick, so a device that comes back on line is shown
    // again within about a second.
    if (IsLiveNode(m_node)) {
        RefreshIdentity();
        RefreshStatus();
        return;
    }
    // An off-line device shows no stale readings.
    for (wxStaticText* reading : m_readings)
        reading->SetLabel("---");
    // Of the identity texts only the last, the firmware release, is blanked. Name, preset, group
    // and type stay readable while the device is off line.
    m_identity[4]->SetLabel("---");
}

void AlarmStrip::RefreshIdentity()
{
    if (!m_deviceData)
        return;
    const auto texts = IdentityTexts(m_node, *m_deviceData);
    // The loop follows the number of texts returned, which must not exceed the five labels made in
    // CreateControls.
    for (size_t n = 0; n < texts.size(); ++n)
        m_identity[n]->SetLabel(texts[n]);
}

void AlarmStrip::RefreshStatus()
{
    // Supply, temperature and overload exist only in CCoreDeviceData. For other device data, or
    // none, the cast gives null and the display is left alone.
    const auto* core = dynamic_cast<const CCoreDeviceData*>(m_deviceData);
    if (!core)
        return;
    const bool live = IsLiveNode(m_node);
    const int type = core->GetType();
    const wxString texts[] = {core->GetSupplyText(type), core->GetStatusText(type), core->GetOverloadText(type, 0)};
    // The overload value is raised by one for its bar: 0 becomes 1, which equals that bar's
    // threshold, and 1 becomes 2, its maximum. An empty bar is thus left for a device that is not
    // live.
    const int values[] = {core->Config.CfgSupply.value, core->Config.CfgAmpTemp.value,
                          core->Config.CfgOverload.value + 1};
    for (int n = 0; n < 3; ++n) {
        m_readings[n]->SetLabel(live ? texts[n] : wxString("---"));
        // The bar takes only a value within its range; it repaints in any case.
        m_bars[n]->SetValue(live ? values[n] : 0);
    }
    // The new texts can differ in width from the old ones, so the sizers have to place them again.
    Layout();
}

void AlarmStrip::ClearMeters()
{
    // Like MeterStrip::RefreshMeters, this leaves the bars alone while the data is modified. Only
    // the bars are reset; the reading texts stay.
    if (m_deviceData && m_deviceData->IsModified())
        return;
    for (zwxMeterBar* bar : m_bars)
        if (bar)
            bar->SetValue(0);
}

void AlarmStrip::ShowMeters()
{
    // Without a node the meters are hidden, as they are for types that do not report amplifier
    // status. The identity texts are shown in either case.
    const bool shown = m_node && ReportsAmplifierStatus(m_node->GetTypeCode());
    for (int n = 0; n < 3; ++n) {
        m_captions[n]->Show(shown);
        m_bars[n]->Show(shown);
        m_readings[n]->Show(shown);
    }
    // Sizers give hidden windows no space, so a new layout is needed for the identity block to
    // move up to the edge or back.
    Layout();
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisaInputMeterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaOutputMeterpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaAlarmMeterpanel, wxPanel);

// wxWidgets uses the default constructor when it creates the class by name. Only the row is set:
// Construct is not called, so there are no controls or blocks.
BrisaInputMeterpanel::BrisaInputMeterpanel() : MeterStrip(sonvia::kBrisaInputMeterRow) {}

BrisaInputMeterpanel::BrisaInputMeterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                           CDeviceNode* node, wxWindowID id)
    : MeterStrip(sonvia::kBrisaInputMeterRow)
{
    // ReductionOf accepts a null compressor, so a strip can be made without one; its reduction bar
    // then gets no readings.
    Construct(parent, level, vum, sonvia::ReductionOf(comp), node, id);
}

BrisaOutputMeterpanel::BrisaOutputMeterpanel() : MeterStrip(sonvia::kBrisaOutputMeterRow) {}

BrisaOutputMeterpanel::BrisaOutputMeterpanel(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp,
                                             CDeviceNode* node, wxWindowID id)
    : MeterStrip(sonvia::kBrisaOutputMeterRow)
{
    Construct(parent, level, vum, sonvia::ReductionOf(comp), node, id);
}

BrisaAlarmMeterpanel::BrisaAlarmMeterpanel(wxWindow* parent, CDeviceNode* node)
{
    Construct(parent, node);
}

// Defines the class information and both constructors of one strip. Dynamics is the type of the
// compressor block and must have a Vum member; Row must outlive the strip, which reads it after
// construction.
#define SONVIA_METER_STRIP_IMPL(Name, Dynamics, Row)                                                                 \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                                         \
    Name::Name() : MeterStrip(Row) {}                                                                                 \
    Name::Name(wxWindow* parent, CLevel* level, CVum* vum, Dynamics* comp, CDeviceNode* node, wxWindowID id)          \
        : MeterStrip(Row)                                                                                             \
    {                                                                                                                 \
        Construct(parent, level, vum, sonvia::ReductionOf(comp), node, id);                                           \
    }

// The Lm input strip is the one that takes a CCompbig, the extended compressor; the other three
// take a CComp. The constructor declared for each class must use the same type.
SONVIA_METER_STRIP_IMPL(RuvoInputMeterpanel, CComp, sonvia::PanelRows<sonvia::family::Ruvo>::inputMeter)
SONVIA_METER_STRIP_IMPL(RuvoOutputMeterpanel, CComp, sonvia::PanelRows<sonvia::family::Ruvo>::outputMeter)
SONVIA_METER_STRIP_IMPL(LmInputMeterpanel, CCompbig, sonvia::PanelRows<sonvia::family::Lm>::inputMeter)
SONVIA_METER_STRIP_IMPL(LmOutputMeterpanel, CComp, sonvia::PanelRows<sonvia::family::Lm>::outputMeter)
