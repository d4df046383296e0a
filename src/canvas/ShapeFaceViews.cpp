/*
 * Arranges and colours the controls of a device face. RelayoutFace picks a layout from the cached
 * mode and view, and each layout method records itself in m_shown. Thanks to that record,
 * refilling grids and showing or hiding controls happens only when the layout or a button's
 * visibility changes, while labels and enabling are renewed on each call. ShowSignalState stands
 * apart: it only recolours the buttons from device flags and mutes and leaves the arrangement
 * alone.
 */
#include "canvas/ShapeFace.h"

#include <wx/sizer.h>

#include "appstate/MainWindow.h"
#include "canvas/FaceColours.h"
#include "canvas/FaceControls.h"
#include "canvas/FaceData.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "net/CDeviceNode.h"

// What the face shows in each mode and view: the find button, a name or preset text, or
// the channel buttons with their signal state.
namespace sonvia {

using namespace facecolours;

namespace {
// The comparison keeps the repeated refresh from repainting controls whose colour has not changed.
// Refresh(false) repaints without erasing the background first.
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

// Does nothing without a node. A combination that matches no branch keeps the layout already on
// the face: view 3 gives the signal buttons in kModeEdit, but in kModeSetup only the id label is
// renewed.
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

// Slot 0 must hold a button, because it is used without a check; the other slots may be null.
void ShapeFace::ShowFindLayout()
{
    FaceButton* first = m_buttons[0];
    // The face's refresh lays the view out again every second: a find under way stays blue
    // until its timer ends. Coming back from another view ends it.
    if (m_shown != Shown::Find)
        m_findTimer.Stop();
    // Read after the stop above, so a face coming back from another view starts out grey.
    SetBack(first, m_findTimer.IsRunning() ? kBlue : kGrey);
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

// A text other than "NAME" selects the preset name. Without a node or live data the label is shown
// empty.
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
        // Clear(false) detaches the controls from the sizer but does not destroy them, so the
        // other layouts can place the same buttons again.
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

// Decides for each button whether it applies to this device, then rearranges only if something
// differs from what is on screen.
void ShapeFace::ShowSignalLayout()
{
    const FaceTraits& t = *m_traits;
    const int count = t.rows * t.perRow;
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        m_buttons[static_cast<size_t>(i)]->SetLabel(wxGetTranslation(spec.signalLabel ? spec.signalLabel : spec.label));
    }
    FaceData* data = Data();
    // Has eight places, so rows times perRow must not exceed 8.
    std::array<bool, 8> shown{};
    bool changed = m_shown != Shown::Signal;
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        bool show = true;
        switch (t.family) {
        case FaceFamily::Amplifier: {
            // Channels 0 and 1 form pair 1, channels 2 and 3 pair 2. Channel 3 is the second of
            // pair 2, so it is hidden when PairMode(2) is 2; type code 70 hides channels 2 and 3
            // whatever the pair mode.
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
    // Done on each call, since a permission can change while the layout stays the same.
    for (int i = 0; i < count; ++i)
        m_buttons[static_cast<size_t>(i)]->Enable(Allowed(MuteOf(t.buttons[static_cast<size_t>(i)])));
}

// Later tests win: orange covers green, and red covers both. A negative bit number means the
// button has no such signal.
void ShapeFace::ShowSignalState()
{
    const FaceTraits& t = *m_traits;
    const int count = t.rows * t.perRow;
    FaceData* data = Data();
    const bool connected = m_node && m_node->IsConnected();
    for (int i = 0; i < count; ++i) {
        const FaceButtonSpec& spec = t.buttons[static_cast<size_t>(i)];
        wxColour colour = kGrey;
        if (connected && data) {
            if (spec.greenBit >= 0 && data->Flag(spec.greenBit))
                colour = kGreen;
            if (spec.orangeBit >= 0 && data->Flag(spec.orangeBit))
                colour = kOrange;
        }
        // Outside the connection test, so a muted channel stays red while the device is
        // disconnected; green and orange need a connection and data.
        if (const CBaseData* mute = MuteOf(spec); mute && mute->value == 1)
            colour = kRed;
        SetBack(m_buttons[static_cast<size_t>(i)], colour);
    }
}

} // namespace sonvia
