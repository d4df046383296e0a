/*
 * Builds the panels that gang input or output channels of a device through a matrix of tick boxes.
 * A tick goes from the matrix's OnCheck into the working table, and the same event climbs on to
 * GangingPanel, which marks the change pending and enables the apply button. The device's own
 * table stays as it is until Apply, which copies the working table over it or, on a refusal, does
 * the reverse. Box states are worked out by the free RefreshChecks on plain data and then put onto
 * the controls, so it must run after each change of table or reference.
 */
#include "panels/device/GangingPanels.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/COptions.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/device/SetupLook.h"

namespace sonvia {

void SetLink(CGanging& table, int channels, int k, int t, bool ticked)
{
    // The helper takes the column channel ahead of the row channel, so k and t change places in
    // this call.
    SetGangLink(table, t, k, ticked, channels);
}

// Walks the rows top down and notes in `covered` which channels an earlier row has already ganged.
// With channels 0, 1 and 2 ganged out of four, row 0 ticks columns 1 and 2 and covers both; in row
// 1 the box for column 2 is ticked but disabled. A gang is thus edited in the row of its lowest
// channel.
void RefreshChecks(const CGanging& table, int channels, const CGanging* reference, bool restrict,
                   std::vector<GangBox>& boxes)
{
    // The upper bound also keeps every index inside `covered`, which has kChannels entries.
    const int n = std::clamp(channels, 0, CGanging::kChannels);
    // Resizing to the same count keeps the old states, which the switched-off branch relies on for
    // what it does not set; new boxes start with GangBox's defaults.
    boxes.resize(static_cast<size_t>(n * n));
    auto box = [&](int r, int c) -> GangBox& { return boxes[static_cast<size_t>(r * n + c)]; };
    // Any value other than exactly 1 counts as switched off.
    if (table.GangActive.value != 1) {
        for (int r = 0; r < n; ++r) {
            for (int c = 1; c < n; ++c) {
                box(r, c).ticked = table.IsGanged(r, c);
                box(r, c).enabled = false;
            }
        }
        return;
    }
    // Entries are set for c > r, so a row's own flag is final by the time the loop reaches that
    // row.
    bool covered[CGanging::kChannels] = {};
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            GangBox& b = box(r, c);
            b.shown = c >= r;
            if (c < r)
                continue;
            b.ticked = table.IsGanged(r, c);
            if (c == r) {
                b.enabled = false;
                continue;
            }
            if (b.ticked)
                covered[c] = true;
            // The reference limits what can be changed, not what is shown: a ticked pair it does
            // not gang stays ticked, still covers its column, and is merely disabled.
            if (reference && restrict && !reference->IsGanged(r, c))
                b.enabled = false;
            else
                b.enabled = !covered[r];
        }
    }
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(LmEditGangingpanel, wxPanel);

// Position, size and style are accepted but not used. The table is kept as a pointer, so it must
// outlive the panel's use of it; CreateControls reads it and the channel count, hence both are set
// in the initializer list.
LmEditGangingpanel::LmEditGangingpanel(wxWindow* parent, int channels, CGanging* table, CDeviceNode* node,
                                       wxWindowID id, const wxPoint&, const wxSize&, long)
    : m_channels(std::clamp(channels, 0, CGanging::kChannels)), m_table(table)
{
    BindNode(node);
    CreatePanel(parent, id, wxBORDER_NONE);
}

void LmEditGangingpanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* grid = new wxGridBagSizer(0, 0);
    top->Add(grid, 1, wxEXPAND);
    const bool outputs = m_table && m_table->GangSide.value != 0;
    const int n = m_channels;
    for (int i = 0; i < n; ++i) {
        // Outputs are numbered from 1 and inputs lettered from A: the second channel is labelled
        // "Out2" or "InB".
        const wxString name = outputs ? wxString::Format("%d", i + 1) : wxString(wxUniChar('A' + i));
        const wxString row = (outputs ? "Channel Out" : " Channel In") + name + " ganged with: ";
        m_rowLabels.push_back(new wxStaticText(this, wxID_STATIC, row));
        m_columnLabels.push_back(new wxStaticText(this, wxID_STATIC, (outputs ? "Out" : "In") + name));
        // Grid row 0 and column 0 hold the labels, which is why labels and boxes sit one cell
        // further on than their channel.
        grid->Add(m_rowLabels.back(), wxGBPosition(i + 1, 0), wxGBSpan(1, 1), wxALIGN_CENTER);
        grid->Add(m_columnLabels.back(), wxGBPosition(0, i + 1), wxGBSpan(1, 1), wxALIGN_CENTER);
    }
    // The boxes are stored row by row. GetBox, OnCheck and the matching of m_boxes with m_states
    // all depend on this order.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            auto* box = new wxCheckBox(this, wxID_ANY, wxString());
            grid->Add(box, wxGBPosition(r + 1, c + 1), wxGBSpan(1, 1), wxALIGN_CENTER | wxLEFT | wxRIGHT, 4);
            m_boxes.push_back(box);
        }
    }
    // Check box events are command events and travel up to the parent, so one handler here serves
    // the whole matrix.
    Bind(wxEVT_CHECKBOX, &LmEditGangingpanel::OnCheck, this);
    RefreshChecks();
    ApplyAccessState(CurrentAccessOptions());
}

wxCheckBox* LmEditGangingpanel::GetBox(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_channels || column >= m_channels)
        return nullptr;
    // With four channels, row 1 and column 2 give index 1 * 4 + 2 = 6.
    return m_boxes[static_cast<size_t>(row * m_channels + column)];
}

void LmEditGangingpanel::SetLink(int k, int t, bool ticked)
{
    if (m_table)
        sonvia::SetLink(*m_table, m_channels, k, t, ticked);
}

void LmEditGangingpanel::RefreshChecks()
{
    if (!m_table)
        return;
    // m_states comes back with m_channels squared entries, as many as m_boxes, so the loop below
    // can use one index for both.
    sonvia::RefreshChecks(*m_table, m_channels, m_reference, m_restrict, m_states);
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i]->Show(m_states[i].shown);
        m_boxes[i]->SetValue(m_states[i].ticked);
        m_boxes[i]->Enable(m_states[i].enabled);
    }
    Layout();
}

// Only stores the arguments; the boxes change at the next RefreshChecks. The reference is not
// copied and must stay valid while it is set.
void LmEditGangingpanel::SetReference(const CGanging* reference, bool restrict)
{
    m_reference = reference;
    m_restrict = restrict;
}

void LmEditGangingpanel::ApplyAccessState(const COptions& options)
{
    if (m_table)
        sonvia::ApplyAccess(sonvia::AccessRule(options, m_table->GlobalInfo), {this});
}

void LmEditGangingpanel::Tick(int row, int column, bool ticked)
{
    wxCheckBox* box = GetBox(row, column);
    if (!box)
        return;
    box->SetValue(ticked);
    // SetValue sends no event, so one is built and sent through the box. It then takes the same
    // path as a real click, including the one to the parent panel.
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(ticked ? 1 : 0);
    box->ProcessWindowEvent(event);
}

void LmEditGangingpanel::OnCheck(wxCommandEvent& event)
{
    // The parent takes the tick too (it enables "Apply Changes").
    event.Skip();
    const auto it = std::find(m_boxes.begin(), m_boxes.end(), event.GetEventObject());
    if (it != m_boxes.end()) {
        // Undoes the row-major index: with four channels, box 6 is row 6 / 4 = 1 and column 6 % 4
        // = 2.
        const int index = static_cast<int>(it - m_boxes.begin());
        SetLink(index / m_channels, index % m_channels, (*it)->GetValue());
        // One link can change the ticks and the enabling of other rows, so the whole matrix is
        // worked out again.
        RefreshChecks();
    }
    Refresh();
}

namespace sonvia {

namespace {

// The panels keep a pointer to these rows, which therefore have static lifetime.
const GangingSide kInputSide{false, 22030, 22136, "Input Ganging", 22137};
const GangingSide kOutputSide{true, 22032, 22133, "Output Ganging", 22134};

} // namespace

void GangingPanel::Construct(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    // Filled before the controls are made, because the matrix shows and edits m_working. Without a
    // device table it keeps its initial contents.
    if (CGanging* table = DeviceTable())
        m_working.Copy(*table);
    // Command events from the controls stop at this panel, so ticks and button clicks do not reach
    // the window that contains it.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    CreatePanel(parent, m_side->windowId, 0);
}

// Null when there is no device data or it is of another family; DeviceTable and Channels pass that
// on as null and 0.
CLmDeviceData* GangingPanel::Data() const
{
    return dynamic_cast<CLmDeviceData*>(m_deviceData);
}

CGanging* GangingPanel::DeviceTable() const
{
    CLmDeviceData* data = Data();
    if (!data)
        return nullptr;
    return m_side->output ? &data->OutGang : &data->InGang;
}

int GangingPanel::Channels() const
{
    CLmDeviceData* data = Data();
    if (!data)
        return 0;
    return m_side->output ? data->UsedOutputs() : data->UsedInputs();
}

void GangingPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    m_apply = new wxButton(this, m_side->applyId, "Apply Changes");
    m_apply->Disable();
    head->Add(m_apply, 0, wxALIGN_CENTER_VERTICAL);
    head->Add(5, 5);
    head->Add(MakeTitle(this, m_side->title), 0, wxALIGN_CENTER_VERTICAL);
    head->Add(5, 5);
    top->Add(head, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    auto* grid = new wxGridBagSizer(0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
    // The matrix gets the address of the working copy, not of the device's table, so ticks have no
    // effect on the device before Apply.
    m_matrix = new LmEditGangingpanel(this, Channels(), &m_working, m_node, m_side->matrixId, wxDefaultPosition,
                                      wxSize(100, 100));
    if (m_side->output)
        grid->Add(m_matrix, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);
    else
        grid->Add(m_matrix, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND);

    m_apply->Bind(wxEVT_BUTTON, &GangingPanel::OnApply, this);
    // Arrives after the matrix has handled the tick, because its OnCheck skips the event.
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        m_pending = true;
        m_apply->Enable();
    });
    ApplyAccessState(CurrentAccessOptions());
}

void GangingPanel::ApplyAccessState(const COptions& options)
{
    CLmDeviceData* data = Data();
    if (!data || !m_matrix)
        return;
    const Access access = AccessRule(options, DeviceTable()->GlobalInfo);
    // The input side, and an output side that is hidden or disabled, need just the plain access
    // rule; the reference matters for editable outputs alone.
    if (!m_side->output || access != Access::Enabled) {
        ApplyAccess(access, {m_matrix});
        Layout();
        return;
    }
    m_matrix->Show();
    // Advanced mode at access level 2 or 3 may gang outputs freely. Everyone else is held to the
    // pairs ganged in OutGangCopy, provided that table is switched on.
    if (options.m_advancedMode != 0 && (options.m_accessLevel == 2 || options.m_accessLevel == 3)) {
        m_matrix->Enable();
        m_matrix->SetReference(nullptr, false);
    } else {
        m_matrix->SetReference(&data->OutGangCopy, data->OutGangCopy.GangActive.value == 1);
    }
    // SetReference does not touch the boxes, so the new limits show only after this call.
    m_matrix->RefreshChecks();
    Layout();
}

// Asks the question and leaves the work to Apply, which can thus be called with an answer and no
// dialog. "No" is the default button.
void GangingPanel::OnApply(wxCommandEvent&)
{
    const int answer =
        wxMessageBox("When you Gang up two channels you will copy the first one on the second one, do you really want "
                     "to continue?",
                     "Apply Ganging", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, this);
    Apply(answer == wxYES);
}

void GangingPanel::Apply(bool confirmed)
{
    CLmDeviceData* data = Data();
    if (data && confirmed) {
        // The device's table must hold the new gangs before the ganging is applied, as the calls
        // below get no table of their own.
        DeviceTable()->Copy(m_working);
        if (m_side->output)
            data->ApplyOutputGanging();
        else
            data->ApplyInputGanging();
        data->SetPresetModified(1);
        // The copied channels and the tables reach the device with the setup image.
        SendSetupImage();
    } else if (data) {
        // Refused: the working copy goes back to the device's table and the pending ticks are
        // lost.
        m_working.Copy(*DeviceTable());
        m_matrix->RefreshChecks();
    }
    // Either answer ends the edit, so the button waits for the next tick.
    m_apply->Disable();
    m_pending = false;
    Refresh();
}

} // namespace sonvia

// wxWidgets can create these classes by name through their default constructors, which pick the
// side but make no window; the other constructors do that through Construct.
wxIMPLEMENT_DYNAMIC_CLASS(LmInputGangingpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmOutputGangingpanel, wxPanel);

LmInputGangingpanel::LmInputGangingpanel() : GangingPanel(sonvia::kInputSide) {}

LmInputGangingpanel::LmInputGangingpanel(wxWindow* parent, CDeviceNode* node) : GangingPanel(sonvia::kInputSide)
{
    Construct(parent, node);
}

LmOutputGangingpanel::LmOutputGangingpanel() : GangingPanel(sonvia::kOutputSide) {}

LmOutputGangingpanel::LmOutputGangingpanel(wxWindow* parent, CDeviceNode* node) : GangingPanel(sonvia::kOutputSide)
{
    Construct(parent, node);
}
