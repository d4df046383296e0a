#include "canvas/ShapeFace.h"

#include <algorithm>
#include <vector>

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "appstate/COptions.h"
#include "appstate/Colours.h"
#include "appstate/DeviceCommands.h"
#include "appstate/MainWindow.h"
#include "canvas/FaceControls.h"
#include "canvas/FaceData.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "dialogs/dlgChangeGroup.h"
#include "net/CDeviceNode.h"
#include "net/NetServices.h"
#include "widgets/KitFont.h"

namespace sonvia {

wxIMPLEMENT_ABSTRACT_CLASS(ShapeFace, wxPanel);

const wxColour ShapeFace::kGrey(230, 230, 230);

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kGreen(0, 255, 0);
const wxColour kOrange(255, 128, 0);
const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);

ViewState* View()
{
    MainWindow* main = GetMainFrame();
    return main ? &main->GetViewState() : nullptr;
}

int CurrentMode()
{
    ViewState* view = View();
    return view ? view->GetMode() : kModeSetup;
}

int CurrentView()
{
    ViewState* view = View();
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
    m_findTimer.SetOwner(this, wxID_ANY);
}

bool ShapeFace::Create(wxWindow* parent, const wxPoint& pos)
{
    if (!wxPanel::Create(parent, m_traits->panelId, pos, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, "panel"))
        return false;
    CreateControls();
    SetName(m_traits->windowName);
    // Sized with every control shown: the widest layout, so that no view is cut off.
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    if (m_node) {
        m_typeCode = m_node->GetTypeCode();
        m_typeLabel->SetLabel(m_node->GetTypeName());
        m_cachedDataState = m_node->GetDataState();
        m_cachedMode = CurrentMode();
        m_cachedView = CurrentView();
        RelayoutFace();
        UpdateGroupButton();
    }
    return true;
}

void ShapeFace::DetachNode()
{
    m_findTimer.Stop();
    m_node = nullptr;
    m_data.reset();
    m_dataOf = nullptr;
}

FaceButton* ShapeFace::GetButton(int index) const
{
    const int count = m_traits->rows * m_traits->perRow;
    return index >= 0 && index < count ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

FaceButton* ShapeFace::GetButtonByLabel(const wxString& label) const
{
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
    top->Add(m_typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    m_groupButton = new FaceButton(this, t.groupId, _("GR:--"), wxSize(37, 20), t.groupName);
    m_groupButton->SetFont(normal);
    top->Add(m_groupButton, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);
    top->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL);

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
        dc.SetFont(bold);
        idWidth = std::max(idWidth, dc.GetTextExtent(" LK:DEMO253").x + 4);
    }
    m_idLabel = new FaceLabel(this, wxID_STATIC, _("ID"), wxSize(idWidth, -1), wxALIGN_LEFT, "wxID_STATIC");
    m_idLabel->SetFont(bold);
    top->Add(m_idLabel, 0, wxALIGN_CENTER_VERTICAL | wxRESERVE_SPACE_EVEN_IF_HIDDEN);

    ForwardEvents();
    Bind(wxEVT_BUTTON, &ShapeFace::OnButton, this);
    Bind(wxEVT_TIMER, &ShapeFace::OnFindTimer, this);

    SetBackgroundColour(kBlack);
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
    m_grid1->Clear(false);
    if (m_grid2)
        m_grid2->Clear(false);
    for (int row = 0; row < t.rows; ++row) {
        wxFlexGridSizer* grid = row == 0 ? m_grid1 : m_grid2;
        if (row == 1 && signalRows && t.family == FaceFamily::Amplifier && m_typeCode == 70)
            break;
        for (int i = 0; i < t.perRow; ++i) {
            if (t.gapAfter > 0 && i == t.gapAfter)
                grid->Add(5, 5);
            grid->Add(m_buttons[static_cast<size_t>(row * t.perRow + i)], 0, wxALIGN_CENTER_VERTICAL);
        }
        grid->Add(row == 0 ? m_nameLabel1 : m_nameLabel2, 0, wxALIGN_CENTER_VERTICAL);
    }
}

void ShapeFace::ForwardEvents()
{
    const FaceTraits& t = *m_traits;
    auto upForward = [&](wxWindow* w) {
        if (t.leftUpShifted)
            w->Bind(wxEVT_LEFT_UP, &ShapeFace::ForwardMouseShifted, this);
        else
            w->Bind(wxEVT_LEFT_UP, &ShapeFace::ForwardEventSkipped, this);
    };
    for (FaceLabel* label : {m_typeLabel, m_idLabel}) {
        label->Bind(wxEVT_LEFT_DOWN, &ShapeFace::ForwardMouseShifted, this);
        upForward(label);
        label->Bind(wxEVT_LEFT_DCLICK, &ShapeFace::ForwardMouseShifted, this);
        // The labels are the shape's handles: a drag that starts on them moves the shape.
        label->Bind(wxEVT_MOTION, &ShapeFace::ForwardMouseShifted, this);
    }
    if (t.typeLabelKeys)
        m_typeLabel->Bind(wxEVT_CHAR, &ShapeFace::ForwardEventSkipped, this);
    std::vector<wxWindow*> others{m_groupButton, m_nameLabel1};
    if (m_nameLabel2)
        others.push_back(m_nameLabel2);
    for (FaceButton* b : m_buttons)
        if (b)
            others.push_back(b);
    for (wxWindow* w : others) {
        upForward(w);
        w->Bind(wxEVT_CHAR, &ShapeFace::ForwardEventSkipped, this);
    }
}

void ShapeFace::ForwardMouseShifted(wxMouseEvent& event)
{
    event.Skip();
    wxWindow* parent = GetParent();
    auto* source = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!parent)
        return;
    // From the control's own coordinates to the canvas's.
    wxMouseEvent copy(event);
    wxPoint shift = GetPosition();
    if (source && source != this)
        shift += source->GetPosition();
    copy.SetPosition(event.GetPosition() + shift);
    copy.SetEventObject(parent);
    copy.SetId(parent->GetId());
    copy.Skip(false);
    wxPostEvent(parent, copy);
}

void ShapeFace::ForwardEvent(wxEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        std::unique_ptr<wxEvent> copy(event.Clone());
        copy->Skip(false);
        parent->GetEventHandler()->QueueEvent(copy.release());
    }
}

void ShapeFace::ForwardEventSkipped(wxEvent& event)
{
    event.Skip();
    ForwardEvent(event);
}

bool ShapeFace::IsSignalView() const
{
    return (m_cachedMode == kModeEdit && m_cachedView == 3) || (m_cachedMode == kModeLive && m_cachedView == 0);
}

bool ShapeFace::IsFindView() const
{
    return (m_cachedMode == kModeSetup || m_cachedMode == kModeEdit) && m_cachedView == 0;
}

FaceData* ShapeFace::Data()
{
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
    return data ? data->Mute(spec.input, spec.channel) : nullptr;
}

int ShapeFace::LockType() const
{
    const CDeviceData* data = m_node ? const_cast<CDeviceNode*>(m_node)->GetLiveData() : nullptr;
    return data ? data->GetLockType() : 0;
}

// Advanced edit at access level 2 or more may do anything; otherwise the device's lock type
// must reach the parameter's kind and the parameter must be editable.
bool ShapeFace::Allowed(const CBaseData* param) const
{
    if (param == nullptr)
        return false;
    MainWindow* main = GetMainFrame();
    if (main) {
        const COptions& options = main->GetViewState().GetOptions();
        if (options.m_advancedMode && options.m_accessLevel >= 2)
            return true;
    }
    return LockType() >= param->GlobalInfo.kind && param->GlobalInfo.editable != 0;
}

void ShapeFace::Send(const CBaseData& param, bool propagate)
{
    if (!m_node || !m_node->GetLiveData())
        return;
    const int nickname = m_node->GetNickname();
    const int page = param.VscpInfo.page;
    MainWindow* main = GetMainFrame();
    if (DeviceCommands* commands = main ? main->GetDeviceCommands() : nullptr) {
        commands->SendParameter(nickname, page, param.VscpInfo.reg, param.value, param.VscpInfo.size, propagate);
        return;
    }
    m_node->GetShell().GetNetwork().WriteParameter(nickname, (page >> 8) & 0xFF, page & 0xFF, param.VscpInfo.reg,
                                                   param.value, param.VscpInfo.size);
}

void ShapeFace::RelayoutFace()
{
    if (!m_node)
        return;
    m_idLabel->SetLabel(m_node->GetIdLabel());
    const int mode = m_cachedMode, view = m_cachedView;
    const bool findFamily = m_traits->hasFind;
    switch (mode) {
    case kModeSetup:
    case kModeEdit:
        if (view == 0)
            findFamily ? ShowFindLayout() : ShowSignalLayout();
        else if (view == 1)
            ShowInfo("NAME");
        else if (view == 2)
            ShowInfo("PRESET");
        else if (view == 3 && mode == kModeEdit)
            ShowSignalLayout();
        break;
    case kModeLive:
        if (view == 0)
            ShowSignalLayout();
        break;
    default: break;
    }
}

namespace {
void SetBack(wxWindow* w, const wxColour& colour)
{
    if (w->GetBackgroundColour() != colour) {
        w->SetBackgroundColour(colour);
        w->Refresh(false);
    }
}
void SetFore(wxWindow* w, const wxColour& colour)
{
    if (w->GetForegroundColour() != colour) {
        w->SetForegroundColour(colour);
        w->Refresh(false);
    }
}
} // namespace

void ShapeFace::ShowFindLayout()
{
    FaceButton* first = m_buttons[0];
    SetBack(first, kGrey);
    first->SetLabel("F");
    if (m_shown != Shown::Find) {
        FillGrids(false);
        for (FaceButton* b : m_buttons)
            if (b)
                b->Show(b == first);
        m_nameLabel1->Hide();
        if (m_nameLabel2)
            m_nameLabel2->Hide();
        if (m_grid2)
            m_grid2->Clear(false);
        Layout();
        m_shown = Shown::Find;
    }
    // "F" sends a command, not a parameter: it needs no write permission.
    first->Enable(true);
}

void ShapeFace::ShowInfo(const wxString& what)
{
    SetBack(m_nameLabel1, kGrey);
    SetFore(m_nameLabel1, kBlack);
    CDeviceData* data = m_node ? m_node->GetLiveData() : nullptr;
    wxString text;
    if (data)
        text = what == "NAME" ? data->GetDeviceName() : data->GetPresetNameTrimmed();
    m_nameLabel1->SetLabel(text);
    if (m_shown != Shown::Info) {
        m_grid1->Clear(false);
        if (m_grid2)
            m_grid2->Clear(false);
        m_grid1->Add(m_nameLabel1, 0, wxALIGN_CENTER_VERTICAL);
        for (FaceButton* b : m_buttons)
            if (b)
                b->Hide();
        if (m_nameLabel2)
            m_nameLabel2->Hide();
        m_nameLabel1->Show();
        Layout();
        m_shown = Shown::Info;
    }
}

void ShapeFace::ShowSignalLayout()
{
    const FaceTraits& t = *m_traits;
    const int count = t.rows * t.perRow;
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        m_buttons[static_cast<size_t>(i)]->SetLabel(wxGetTranslation(spec.signalLabel ? spec.signalLabel : spec.label));
    }
    FaceData* data = Data();
    std::array<bool, 8> shown{};
    bool changed = m_shown != Shown::Signal;
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        bool show = true;
        switch (t.family) {
        case FaceFamily::Amplifier: {
            const int pair = spec.channel < 2 ? 1 : 2;
            const bool second = spec.channel % 2 == 1;
            if (pair == 2 && m_typeCode == 70)
                show = false;
            else if (second && data && data->PairMode(pair) == 2)
                show = false;
            break;
        }
        case FaceFamily::Processor: break;
        case FaceFamily::Loudspeaker1:
        case FaceFamily::Loudspeaker2:
            if (spec.k == 2 && GetCabinetKind(m_typeCode) == CabinetKind::Subwoofer)
                show = false;
            break;
        }
        shown[static_cast<size_t>(i)] = show;
        changed |= m_buttons[static_cast<size_t>(i)]->IsShown() != show;
    }
    if (changed) {
        FillGrids(true);
        for (int i = 0; i < count; ++i)
            m_buttons[static_cast<size_t>(i)]->Show(shown[static_cast<size_t>(i)]);
        m_nameLabel1->Hide();
        if (m_nameLabel2)
            m_nameLabel2->Hide();
        Layout();
        m_shown = Shown::Signal;
    }
    for (int i = 0; i < count; ++i)
        m_buttons[static_cast<size_t>(i)]->Enable(Allowed(MuteOf(t.buttons[static_cast<size_t>(i)])));
}

void ShapeFace::ShowSignalState()
{
    const FaceTraits& t = *m_traits;
    const int count = t.rows * t.perRow;
    FaceData* data = Data();
    const bool connected = Connected(m_node);
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        wxColour colour = kGrey;
        if (connected && data) {
            if (spec.greenBit >= 0 && data->Flag(spec.greenBit))
                colour = kGreen;
            if (spec.orangeBit >= 0 && data->Flag(spec.orangeBit))
                colour = kOrange;
        }
        if (const CBaseData* mute = MuteOf(spec); mute && mute->value == 1)
            colour = kRed;
        SetBack(m_buttons[static_cast<size_t>(i)], colour);
    }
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
    const bool check = !(m_traits->bootSkipsOverload && m_node->IsBootLoader());
    if (check && Connected(m_node)) {
        FaceData* data = Data();
        bool overload = false;
        for (int bit : m_traits->protectionBits)
            overload |= bit >= 0 && data && data->Flag(bit);
        if (overload) {
            back = kRed;
            fore = kBlack;
        }
    }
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
    MainWindow* main = GetMainFrame();
    const COptions* options = main ? &main->GetViewState().GetOptions() : nullptr;
    if (options && options->m_advancedMode)
        shown = options->m_accessLevel >= 2;
    else
        shown = group && group->GlobalInfo.visible != 0;
    const wxString label = !group || group->value == 0 ? wxString("GR:--") : wxString::Format("GR:%d", group->value);
    const bool enabled = Allowed(group);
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
    const int mode = CurrentMode();
    const int view = CurrentView();
    const int dataState = m_node->GetDataState();
    bool due = mode != m_cachedMode || view != m_cachedView;
    if (m_traits->dataStateRelayout)
        due |= dataState != m_cachedDataState;
    m_cachedMode = mode;
    m_cachedView = view;
    m_cachedDataState = dataState;
    // The Name and Preset views show live texts.
    due |= (mode == kModeSetup || mode == kModeEdit) && (view == 1 || view == 2);
    if (due || m_traits->relayoutAlways)
        RelayoutFace();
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
    const int g = group >= 0 && group < 33 ? group : 0;
    CDeviceData* live = m_node->GetLiveData();
    FaceData* data = Data();
    if (!live || !data)
        return;
    m_node->SetGroup(g);
    live->SetConfigValue3(g);
    live->SetPresetModified(0);
    CBaseData* param = data->Group();
    if (!param)
        return;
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
    if (m_node) {
        MainWindow* main = GetMainFrame();
        if (DeviceCommands* commands = main ? main->GetDeviceCommands() : nullptr)
            commands->SendCommand6(m_node->GetNickname());
        else if (m_node->GetLiveData())
            m_node->GetShell().GetNetwork().WriteParameter(m_node->GetNickname(), 0, 0, 6, 255, 1);
    }
    m_findTimer.StartOnce(kFindMilliseconds);
}

void ShapeFace::OnFindTimer(wxTimerEvent&)
{
    m_buttons[0]->SetBackgroundColour(kGrey);
    m_buttons[0]->Refresh(false);
}

void ShapeFace::SetMuteValue(int k)
{
    const FaceTraits& t = *m_traits;
    const FaceButtonSpec* spec = nullptr;
    for (int i = 0; i < t.rows * t.perRow; ++i)
        if (t.buttons[static_cast<size_t>(i)].k == k)
            spec = &t.buttons[static_cast<size_t>(i)];
    CBaseData* mute = spec ? MuteOf(*spec) : nullptr;
    if (!mute || !m_node)
        return;
    mute->value = mute->value == 0 ? 1 : 0;
    if (CDeviceData* live = m_node->GetLiveData())
        live->SetPresetModified(1);
    const int page = mute->VscpInfo.page;
    m_node->RefreshEditorIfShown(m_node->GetNickname(), (page >> 8) & 0xFF, page & 0xFF, mute->VscpInfo.reg, 1);
    Send(*mute, true);
}

void ShapeFace::OnButton(wxCommandEvent& event)
{
    if (!m_node || m_node->IsBootLoader())
        return;
    const FaceTraits& t = *m_traits;
    if (event.GetId() == t.groupId) {
        if (CurrentMode() == kModeSetup)
            OnGroupButton();
        return;
    }
    const int count = t.rows * t.perRow;
    for (int i = 0; i < count; ++i) {
        if (t.buttons[static_cast<size_t>(i)].id != event.GetId())
            continue;
        if (i == 0 && t.hasFind && IsFindView()) {
            if (t.findHighlights)
                StartFind();
            else if (m_node->GetLiveData()) {
                MainWindow* main = GetMainFrame();
                if (DeviceCommands* commands = main ? main->GetDeviceCommands() : nullptr)
                    commands->SendCommand6(m_node->GetNickname());
                else
                    m_node->GetShell().GetNetwork().WriteParameter(m_node->GetNickname(), 0, 0, 6, 255, 1);
            }
        } else if (m_cachedMode == kModeEdit && m_cachedView == 3 && LockType() >= t.muteMinLockType) {
            SetMuteValue(t.buttons[static_cast<size_t>(i)].k);
            ShowSignalState();
        }
        return;
    }
}

} // namespace sonvia

using sonvia::FaceButtonSpec;
using sonvia::FaceFamily;
using sonvia::FaceTraits;

// Buttons in row order: label, id, window name, Signal-view label, input?, channel, k,
// green bit, orange bit.
const FaceTraits RuvoShapePanel::kTraits{
    FaceFamily::Amplifier, 10084, "ID_RUVOSHAPEPANEL", 10091, "ID_PGroup", 2, 4, 2,
    {{
        {"I1", 10071, "ID_PButtonI1", nullptr, true, 0, 0, 0, 1},
        {"I2", 10000, "ID_PButtonI2", nullptr, true, 1, 1, 2, 3},
        {"O1", 10080, "ID_PButtonO1", nullptr, false, 0, 2, -1, 9},
        {"O2", 10002, "ID_PButtonO2", nullptr, false, 1, 3, -1, 11},
        {"I3", 10004, "ID_PButtonI3", nullptr, true, 2, 4, 4, 5},
        {"I4", 10006, "ID_PButtonI4", nullptr, true, 3, 5, 6, 7},
        {"O3", 10007, "ID_PButtonO3", nullptr, false, 2, 6, -1, 13},
        {"O4", 10009, "ID_PButtonO4", nullptr, false, 3, 7, -1, 15},
    }},
    wxSize(22, 20), wxSize(93, 20), false, {16, 17},
    true, true, false, true, 0, true, false, false};

const FaceTraits LmShapePanel::kTraits{
    FaceFamily::Processor, 10070, "ID_LMSHAPEPANEL", 10091, "ID_PGroup", 2, 4, 1,
    {{
        {"A", 10071, "ID_PButtonA", nullptr, true, 0, 0, 0, 1},
        {"1", 10072, "ID_PButton1", nullptr, false, 0, 2, -1, 5},
        {"3", 10073, "ID_PButton3", nullptr, false, 2, 4, -1, 9},
        {"5", 10079, "ID_PButton5", nullptr, false, 4, 6, -1, 13},
        {"B", 10080, "ID_PButtonB", nullptr, true, 1, 1, 2, 3},
        {"2", 10081, "ID_PButton2", nullptr, false, 1, 3, -1, 7},
        {"4", 10082, "ID_PButton4", nullptr, false, 3, 5, -1, 11},
        {"6", 10083, "ID_PButton6", nullptr, false, 5, 7, -1, 15},
    }},
    wxSize(20, 20), wxSize(60, 20), false, {-1, -1},
    false, false, false, false, 0, false, false, false};

const FaceTraits MizoShapePanel::kTraits{
    FaceFamily::Loudspeaker2, 10102, "ID_MIZZOSHAPEPANEL", 10091, "ID_PGroup", 1, 3, 0,
    {{
        {"B1", 10103, "ID_PButton1", "I", true, 0, 0, 16, 18},
        {"B2", 10104, "ID_PButton2", "L", false, 0, 1, -1, 20},
        {"B3", 10105, "ID_PButton3", "H", false, 1, 2, -1, 21},
    }},
    wxSize(27, 20), wxSize(81, 20), true, {23, -1},
    true, false, false, true, 0, false, false, false};

const FaceTraits BrisaShapePanel::kTraits{
    FaceFamily::Loudspeaker1, 10090, "ID_BRISASHAPEPANEL", 10092, "ID_PButtonGroup", 1, 3, 0,
    {{
        {"B1", 10093, "ID_PButton1", "I", true, 0, 0, 16, 18},
        {"B2", 10131, "ID_PButton2", "L", false, 0, 1, -1, 20},
        {"B3", 10143, "ID_PButton3", "H", false, 1, 2, -1, 21},
    }},
    wxSize(27, 20), wxSize(81, 20), true, {23, -1},
    true, true, true, true, 3, false, true, true};

#define SONVIA_FACE_CLASS(Name)                                                                                     \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, sonvia::ShapeFace);                                                             \
    Name::Name() : sonvia::ShapeFace(kTraits) {}                                                                    \
    Name::Name(wxWindow* parent, CDeviceNode* node, const wxPoint& pos) : sonvia::ShapeFace(kTraits, parent, node, pos) {}

SONVIA_FACE_CLASS(RuvoShapePanel)
SONVIA_FACE_CLASS(MizoShapePanel)
SONVIA_FACE_CLASS(LmShapePanel)
SONVIA_FACE_CLASS(BrisaShapePanel)
