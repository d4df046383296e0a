/*
 * Builds a device's face from its family table, keeps it in step with the node and turns clicks
 * into parameter changes and commands. RefreshFace is the way in for updates: it compares mode,
 * view and data state with cached values, lays out again when needed, then updates colours and the
 * group button. A click goes through OnButton to the group dialog, the find command or a mute
 * toggle; the last two parameter paths change the local data first and then send it. Parameters
 * and flags are reached through a FaceData adapter that Data() rebuilds when the node's data
 * object changes. The node may be absent, so methods check it before use.
 */
#include "canvas/ShapeFace.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "appstate/COptions.h"
#include "appstate/Colours.h"
#include "appstate/MainWindow.h"
#include "canvas/FaceColours.h"
#include "canvas/FaceControls.h"
#include "canvas/FaceData.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "dialogs/dlgChangeGroup.h"
#include "net/CDeviceNode.h"
#include "net/DeviceCommands.h"
#include "net/NetServices.h"
#include "widgets/DrawnAttributes.h"
#include "widgets/KitFont.h"

namespace sonvia {

// Abstract for wxWidgets' class information: this base cannot be created by name, only the family
// classes can.
wxIMPLEMENT_ABSTRACT_CLASS(ShapeFace, wxPanel);

const wxColour ShapeFace::kGrey(230, 230, 230);

namespace {

using namespace facecolours;

// Null when no main window is found; the two helpers below then supply defaults.
ViewState* View(const CDeviceNode* node)
{
    MainWindow* main = MainWindowOf(node);
    return main ? &main->GetViewState() : nullptr;
}

// Without a main window the mode counts as Setup, which together with view 0 below makes the Find
// view.
int CurrentMode(const CDeviceNode* node)
{
    ViewState* view = View(node);
    return view ? view->GetMode() : kModeSetup;
}

int CurrentView(const CDeviceNode* node)
{
    ViewState* view = View(node);
    return view ? view->GetEditView() : 0;
}

bool Connected(const CDeviceNode* node)
{
    return node && node->IsConnected();
}

} // namespace

ShapeFace::ShapeFace(const FaceTraits& traits) : m_traits(&traits)
{
    Init();
}

ShapeFace::ShapeFace(const FaceTraits& traits, wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
    : m_traits(&traits)
{
    Init();
    // Set after Init and before Create, because Create reads the node for the first labels and
    // layout.
    m_node = node;
    Create(parent, pos);
}

ShapeFace::~ShapeFace()
{
    if (m_findTimer.IsRunning())
        m_findTimer.Stop();
}

void ShapeFace::Init()
{
    m_typeLabel = nullptr;
    m_groupButton = nullptr;
    m_grid1 = m_grid2 = nullptr;
    m_nameLabel1 = m_nameLabel2 = nullptr;
    m_buttons.fill(nullptr);
    m_idLabel = nullptr;
    m_typeCode = 0;
    m_cachedDataState = 2;
    m_cachedMode = 0;
    m_cachedView = 0;
    // Makes this window the receiver of the timer event, which CreateControls binds to
    // OnFindTimer.
    m_findTimer.SetOwner(this, wxID_ANY);
}

bool ShapeFace::Create(wxWindow* parent, const wxPoint& pos)
{
    // On failure no control has been made and the pointers stay null, so the label and layout
    // methods must not be used.
    if (!wxPanel::Create(parent, m_traits->panelId, pos, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel"))
        return false;
    CreateControls();
    // Its controls take no focus, so the face takes it as a whole and shows it with a mark
    // round itself; where a control covers the mark, the control draws that part.
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        // The paint DC is created even when there is no focus mark to draw: a paint handler needs
        // one so that the damaged area is marked as repainted.
        wxPaintDC dc(this);
        if (HasFocus())
            DrawFocusMark(dc, wxRect(GetClientSize()));
    });
    const auto markChanged = [this](wxFocusEvent& event) {
        // The panel and its children are all repainted, since a child lying over the mark draws
        // its own piece of it and would otherwise keep the old state.
        Refresh();
        for (wxWindow* child : GetChildren())
            child->Refresh(false);
        // Lets the default focus handling run as well.
        event.Skip();
    };
    Bind(wxEVT_SET_FOCUS, markChanged);
    Bind(wxEVT_KILL_FOCUS, markChanged);
    SetName(m_traits->windowName);
    // Sized with every control shown: the widest layout, so that no view is cut off.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    // The type code and cached values come before the first layout: FillGrids looks at the type
    // code, and IsSignalView and IsFindView judge by the cached mode and view.
    if (m_node) {
        m_typeCode = m_node->GetTypeCode();
        m_typeLabel->SetLabel(m_node->GetTypeName());
        m_cachedDataState = m_node->GetDataState();
        m_cachedMode = CurrentMode(m_node);
        m_cachedView = CurrentView(m_node);
        RelayoutFace();
        UpdateGroupButton();
    }
    return true;
}

void ShapeFace::DetachNode()
{
    m_findTimer.Stop();
    m_node = nullptr;
    // The adapter holds a reference to the node's data, so it goes with the node. With m_dataOf
    // null too, Data() sees no change and keeps returning null.
    m_data.reset();
    m_dataOf = nullptr;
}

FaceButton* ShapeFace::GetButton(int index) const
{
    // The limit is the family's own count, not the array's size: a face with one row of three
    // answers null for index 3.
    const int count = m_traits->rows * m_traits->perRow;
    return index >= 0 && index < count ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

FaceButton* ShapeFace::GetButtonByLabel(const wxString& label) const
{
    // Compares the label the button carries now, not the one in the table; the first match wins.
    for (FaceButton* b : m_buttons)
        if (b && b->GetLabel() == label)
            return b;
    return nullptr;
}

void ShapeFace::CreateControls()
{
    const FaceTraits& t = *m_traits;
    SetForegroundColour(kWhite);
    SetBackgroundColour(kBlack);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    const wxFont bold = KitFont(8, wxFONTWEIGHT_BOLD);
    const wxFont normal = KitFont(8);

    m_typeLabel = new FaceLabel(this, wxID_STATIC, _("Type"), wxSize(80, -1), wxALIGN_CENTRE_HORIZONTAL, "DeviceType");
    m_typeLabel->SetFont(bold);
    // Reserved space keeps the other controls in place while this one is hidden; the group button
    // and ID label do the same.
    top->Add(m_typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    m_groupButton = new FaceButton(this, t.groupId, _("GR:--"), wxSize(37, 20), t.groupName);
    m_groupButton->SetFont(normal);
    top->Add(m_groupButton, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    top->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL);

    // Buttons are stored at the index of their table entry, which other methods rely on. Places
    // beyond the count stay null.
    const int count = t.rows * t.perRow;
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        m_buttons[static_cast<size_t>(i)] = new FaceButton(this, spec.id, wxGetTranslation(spec.label), t.buttonSize, spec.name);
        m_buttons[static_cast<size_t>(i)]->SetFont(normal);
    }
    auto makeName = [&] {
        auto* label = new FaceLabel(this, wxID_STATIC, _("Name"), t.nameSize, wxALIGN_CENTRE_HORIZONTAL, "wxID_STATIC",
                                    t.nameBorder);
        label->SetFont(normal);
        label->Hide();
        return label;
    };
    // The gap takes a cell of its own, so four buttons and a gap make five columns. The name label
    // added after them is the sixth item and starts a new grid row.
    const int columns = t.perRow + (t.gapAfter > 0 ? 1 : 0);
    if (t.rows == 2) {
        auto* area = new wxBoxSizer(wxVERTICAL);
        m_grid1 = new wxFlexGridSizer(columns, 0, 0);
        m_grid2 = new wxFlexGridSizer(columns, 0, 0);
        area->Add(m_grid1, 0, wxALIGN_CENTER_HORIZONTAL);
        area->Add(m_grid2, 0, wxALIGN_CENTER_HORIZONTAL);
        m_nameLabel1 = makeName();
        m_nameLabel2 = makeName();
        top->Add(area, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    } else {
        // A face with one row leaves m_grid2 and m_nameLabel2 null, so code using them must check.
        m_grid1 = new wxFlexGridSizer(columns, 0, 0);
        m_nameLabel1 = makeName();
        top->Add(m_grid1, 0, wxALIGN_CENTER_VERTICAL | wxALL, 1);
    }
    FillGrids(false);

    top->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL);
    // At least 50 pixels, and room for a demo device's full label.
    int idWidth = 50;
    {
        wxClientDC dc(this);
        // Measured in the font the label gets below; another font would give a wrong width.
        dc.SetFont(bold);
        idWidth = std::max(idWidth, dc.GetTextExtent(" LK:DEMO253").x + 4);
    }
    m_idLabel = new FaceLabel(this, wxID_STATIC, _("ID"), wxSize(idWidth, -1), wxALIGN_LEFT, "wxID_STATIC");
    m_idLabel->SetFont(bold);
    top->Add(m_idLabel, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    ForwardEvents();
    // Button events are command events and travel up from the child to this panel, so one handler
    // serves them all and tells them apart by id.
    Bind(wxEVT_BUTTON, &ShapeFace::OnButton, this);
    Bind(wxEVT_TIMER, &ShapeFace::OnFindTimer, this);

    SetBackgroundColour(kBlack);
    // Only the labels turn black and white; the group and channel buttons keep their own colours.
    for (wxWindow* w : GetChildren())
        if (w != m_groupButton && std::find(m_buttons.begin(), m_buttons.end(), w) == m_buttons.end()) {
            w->SetBackgroundColour(kBlack);
            w->SetForegroundColour(kWhite);
        }

}

// Row 1 (and 2) as the family table lists them, with the gap, then the name labels.
void ShapeFace::FillGrids(bool signalRows)
{
    const FaceTraits& t = *m_traits;
    // False detaches the windows without destroying them. They must leave the sizer before being
    // added again, as a window can be in only one sizer at a time.
    m_grid1->Clear(false);
    if (m_grid2)
        m_grid2->Clear(false);
    for (int row = 0; row < t.rows; ++row) {
        wxFlexGridSizer* grid = row == 0 ? m_grid1 : m_grid2;
        // For this type code the Signal view has one row: the second row's buttons and name label
        // are left out of the sizers.
        if (row == 1 && signalRows && t.family == FaceFamily::Amplifier && m_typeCode == 70)
            break;
        for (int i = 0; i < t.perRow; ++i) {
            if (t.gapAfter > 0 && i == t.gapAfter)
                grid->Add(5, 5);
            // Row and column give the table index: the third button of the second row of four is 1
            // x 4 + 2 = 6.
            grid->Add(m_buttons[static_cast<size_t>(row * t.perRow + i)], 0, wxALIGN_CENTER_VERTICAL);
        }
        grid->Add(row == 0 ? m_nameLabel1 : m_nameLabel2, 0, wxALIGN_CENTER_VERTICAL);
    }
}

bool ShapeFace::IsSignalView() const
{
    // Judged by the cached mode and view, as is IsFindView, so both answer for the last refresh
    // rather than for a change made since.
    return (m_cachedMode == kModeEdit && m_cachedView == 3) || (m_cachedMode == kModeLive && m_cachedView == 0);
}

bool ShapeFace::IsFindView() const
{
    return (m_cachedMode == kModeSetup || m_cachedMode == kModeEdit) && m_cachedView == 0;
}

FaceData* ShapeFace::Data()
{
    // The node's data object can be replaced, and the adapter refers to the one it was made for.
    // Comparing addresses on each call renews it in time, so callers should ask again rather than
    // keep the result.
    CDeviceData* data = m_node ? m_node->GetLiveData() : nullptr;
    if (data != m_dataOf) {
        m_data = MakeFaceData(data);
        m_dataOf = data;
    }
    return m_data.get();
}

CBaseData* ShapeFace::MuteOf(const FaceButtonSpec& spec)
{
    FaceData* data = Data();
    // Null also when the device has fewer channels than the face has buttons.
    return data ? data->Mute(spec.input, spec.channel) : nullptr;
}

int ShapeFace::LockType() const
{
    const CDeviceData* data = m_node ? const_cast<CDeviceNode*>(m_node)->GetLiveData() : nullptr;
    // Without data the lock type is 0, which still meets a limit of 0; callers need their own
    // check for data.
    return data ? data->GetLockType() : 0;
}

// Advanced edit at access level 2 or more may do anything; otherwise the device's lock type
// must reach the parameter's kind and the parameter must be editable.
bool ShapeFace::Allowed(const CBaseData* param) const
{
    // Comes before the advanced-mode shortcut, so a missing parameter is refused at any access
    // level.
    if (param == nullptr)
        return false;
    MainWindow* main = MainWindowOf(m_node);
    if (main) {
        const COptions& options = main->GetViewState().GetOptions();
        if (options.m_advancedMode && options.m_accessLevel >= 2)
            return true;
    }
    // A parameter of kind 2 is refused at lock type 1 and accepted at 2, provided it is editable.
    return LockType() >= param->GlobalInfo.kind && param->GlobalInfo.editable != 0;
}

void ShapeFace::Send(const CBaseData& param, bool propagate)
{
    if (!m_node || !m_node->GetLiveData())
        return;
    const int nickname = m_node->GetNickname();
    const int page = param.VscpInfo.page;
    // Sends the value the parameter holds now, so it must be changed before this call. The page
    // goes out whole, unlike the split page given to the editor refresh.
    if (DeviceCommands* commands = m_node->GetDeviceCommands())
        commands->SendParameter(nickname, page, param.VscpInfo.reg, param.value, param.VscpInfo.size, propagate);
}

void ShapeFace::UpdateIdLabel()
{
    if (!m_node)
        return;
    NodeStateFacts facts;
    facts.dataState = m_node->GetDataState();
    facts.bootLoader = m_node->IsBootLoader();
    facts.comState = m_node->GetState();
    facts.corrupted = m_node->IsCorrupted();
    wxColour fore = GetNodeStateColour(facts);
    wxColour back = kBlack;
    // Some families leave the protection flags unread in the boot loader; the label then keeps its
    // node-state colour.
    const bool check = !(m_traits->bootSkipsOverload && m_node->IsBootLoader());
    if (check && Connected(m_node)) {
        FaceData* data = Data();
        bool overload = false;
        // Either bit is enough, and -1 entries are skipped. On the amplifier face, bit 17 alone
        // turns the label red.
        for (int bit : m_traits->protectionBits)
            overload |= bit >= 0 && data && data->Flag(bit);
        if (overload) {
            back = kRed;
            fore = kBlack;
        }
    }
    // Repaints only on a real change, as this runs on every refresh.
    if (m_idLabel->GetForegroundColour() != fore || m_idLabel->GetBackgroundColour() != back) {
        m_idLabel->SetForegroundColour(fore);
        m_idLabel->SetBackgroundColour(back);
        m_idLabel->Refresh(false);
    }
}

void ShapeFace::UpdateGroupButton()
{
    if (!m_node)
        return;
    FaceData* data = Data();
    CBaseData* group = data ? data->Group() : nullptr;
    bool shown = false;
    MainWindow* main = MainWindowOf(m_node);
    const COptions* options = main ? &main->GetViewState().GetOptions() : nullptr;
    // In advanced mode the access level alone decides, whatever the parameter's visible flag says:
    // level 1 hides the button, level 2 shows it.
    if (options && options->m_advancedMode)
        shown = options->m_accessLevel >= 2;
    else
        shown = group && group->GlobalInfo.visible != 0;
    // Group 0 means no group and reads the same as missing data; group 5 reads GR:5.
    const wxString label = !group || group->value == 0 ? wxString("GR:--") : wxString::Format("GR:%d", group->value);
    const bool enabled = Allowed(group);
    // Skips the layout pass when nothing differs.
    if (m_groupButton->IsShown() == shown && m_groupButton->IsEnabled() == enabled && m_groupButton->GetLabel() == label)
        return;
    m_groupButton->Show(shown);
    m_groupButton->Enable(enabled);
    m_groupButton->SetLabel(label);
    Layout();
}

void ShapeFace::RefreshFace()
{
    if (!m_node)
        return;
    const int mode = CurrentMode(m_node);
    const int view = CurrentView(m_node);
    const int dataState = m_node->GetDataState();
    // Must be worked out before the cached values are overwritten below, or no change would ever
    // be seen.
    bool due = mode != m_cachedMode || view != m_cachedView;
    if (m_traits->dataStateRelayout)
        due |= dataState != m_cachedDataState;
    // Stored before any layout, because the view tests read these members.
    m_cachedMode = mode;
    m_cachedView = view;
    m_cachedDataState = dataState;
    // The Name and Preset views show live texts.
    due |= (mode == kModeSetup || mode == kModeEdit) && (view == 1 || view == 2);
    if (due || m_traits->relayoutAlways)
        RelayoutFace();
    // Runs even when the layout was kept, so the live state follows each refresh.
    if (IsSignalView())
        ShowSignalState();
    UpdateIdLabel();
    UpdateGroupButton();
}

void ShapeFace::SetHighlight(bool on)
{
    m_typeLabel->SetForegroundColour(on ? kGreen : kWhite);
    m_typeLabel->Refresh(true);
    Refresh(true);
}

void ShapeFace::SetGroup(int group)
{
    if (!m_node)
        return;
    // Groups run from 0 to 32; 33 or a negative number becomes 0.
    const int g = group >= 0 && group < 33 ? group : 0;
    CDeviceData* live = m_node->GetLiveData();
    FaceData* data = Data();
    // Checked before anything is written, so that node and data do not end up with different
    // groups.
    if (!live || !data)
        return;
    m_node->SetGroup(g);
    live->SetConfigValue3(g);
    live->SetPresetModified(0);
    // Fetched after SetConfigValue3 on purpose: the shared adapter copies the value when Group()
    // is called, and an earlier call would send the old group.
    CBaseData* param = data->Group();
    if (!param)
        return;
    // The editor takes the page as two bytes: 0x0102 becomes 1 and 2.
    const int page = param->VscpInfo.page;
    m_node->RefreshEditorIfShown(m_node->GetNickname(), (page >> 8) & 0xFF, page & 0xFF, param->VscpInfo.reg, 1);
    Send(*param, false);
}

void ShapeFace::OnGroupButton()
{
    FaceData* data = Data();
    CBaseData* group = data ? data->Group() : nullptr;
    if (!group)
        return;
    // Copied before the dialog opens. The modal dialog runs an event loop in which the data may
    // change, so the pointer is not used afterwards and SetGroup looks everything up again.
    const int g = group->value;
    dlgChangeGroup dialog(this, _("Change Group"));
    dialog.SetGroup(g);
    if (dialog.ShowModal() != wxID_OK)
        return;
    SetGroup(dialog.GetGroup());
    UpdateGroupButton();
    RelayoutFace();
}

void ShapeFace::StartFind()
{
    FaceButton* first = m_buttons[0];
    first->SetBackgroundColour(kBlue);
    first->Refresh(false);
    if (DeviceCommands* commands = m_node ? m_node->GetDeviceCommands() : nullptr)
        commands->SendCommand6(m_node->GetNickname());
    // Starting a running timer restarts it, so another click keeps the button blue for a full five
    // seconds more.
    m_findTimer.StartOnce(kFindMilliseconds);
}

void ShapeFace::OnFindTimer(wxTimerEvent&)
{
    // Ends the blue set by StartFind; no other state has to be undone.
    m_buttons[0]->SetBackgroundColour(kGrey);
    m_buttons[0]->Refresh(false);
}

void ShapeFace::SetMuteValue(int k)
{
    const FaceTraits& t = *m_traits;
    const FaceButtonSpec* spec = nullptr;
    // Searches by k because it need not equal the index: on the processor face k 1 is button B at
    // index 4. An unknown k leaves spec null and nothing happens.
    for (int i = 0; i < t.rows * t.perRow; ++i)
        if (t.buttons[static_cast<size_t>(i)].k == k)
            spec = &t.buttons[static_cast<size_t>(i)];
    CBaseData* mute = spec ? MuteOf(*spec) : nullptr;
    if (!mute || !m_node)
        return;
    // Any value other than 0 counts as muted and goes to 0. The change is made here first, as Send
    // reads it from the parameter.
    mute->value = mute->value == 0 ? 1 : 0;
    if (CDeviceData* live = m_node->GetLiveData())
        live->SetPresetModified(1);
    const int page = mute->VscpInfo.page;
    m_node->RefreshEditorIfShown(m_node->GetNickname(), (page >> 8) & 0xFF, page & 0xFF, mute->VscpInfo.reg, 1);
    // Propagation is on for a mute, while SetGroup sends with it off.
    Send(*mute, true);
}

void ShapeFace::OnButton(wxCommandEvent& event)
{
    // In the boot loader every click is ignored, the group button's included.
    if (!m_node || m_node->IsBootLoader())
        return;
    const FaceTraits& t = *m_traits;
    if (event.GetId() == t.groupId) {
        // Asks for the current mode instead of the cached one. The click ends here in other modes
        // too, and is not tried against the channel buttons.
        if (CurrentMode(m_node) == kModeSetup)
            OnGroupButton();
        return;
    }
    const int count = t.rows * t.perRow;
    for (int i = 0; i < count; ++i) {
        if (t.buttons[static_cast<size_t>(i)].id != event.GetId())
            continue;
        // The first button has two roles: find in the Find view, and its channel's mute in Edit
        // view 3.
        if (i == 0 && t.hasFind && IsFindView()) {
            if (t.findHighlights)
                StartFind();
            else if (DeviceCommands* commands = m_node->GetLiveData() ? m_node->GetDeviceCommands() : nullptr)
                commands->SendCommand6(m_node->GetNickname());
        } else if (m_cachedMode == kModeEdit && m_cachedView == 3 && LockType() >= t.muteMinLockType) {
            // Reached only when the lock type meets the family's minimum: with a minimum of 3, a
            // click at lock type 2 does nothing. The colours are updated at once rather than at
            // the next refresh.
            SetMuteValue(t.buttons[static_cast<size_t>(i)].k);
            ShowSignalState();
        }
        return;
    }
}

} // namespace sonvia
