/*
 * Locks a device under a typed password and unlocks it when the same password is typed again, with
 * one button whose meaning follows the device's lock state. A click encodes the entry to 12 bytes,
 * compares it with the stored ones if the device is locked, and passes the outcome to SetLock,
 * which stores it, sends it and, with group link on, spreads it. Update then sets label and status
 * from the device data, which holds the lock state; the panel keeps no copy of its own.
 */
#include "panels/device/BrisaLockpanel.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/CDeviceData.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "util/CodePage.h"
#include "util/NameText.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaLockpanel, wxPanel);

wxBEGIN_EVENT_TABLE(BrisaLockpanel, wxPanel)
    EVT_BUTTON(BrisaLockpanel::kLockButtonId, BrisaLockpanel::OnLockButton)
wxEND_EVENT_TABLE()

BrisaLockpanel::BrisaLockpanel(wxWindow* parent, CDeviceNode* node)
{
    Create(parent, node);
}

bool BrisaLockpanel::Create(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    return CreatePanel(parent, wxID_ANY, wxNO_BORDER);
}

void BrisaLockpanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_statusText = new wxStaticText(this, kStatusTextId, _("DEVICE EDITABLE."));
    column->Add(m_statusText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    column->Add(5, 30, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_lockButton = new wxButton(this, kLockButtonId, _("UNLOCK"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "button");
    column->Add(m_lockButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    Update();
}

void BrisaLockpanel::Update()
{
    // Without device data the texts given in CreateControls stay.
    if (!m_statusText || !m_deviceData)
        return;
    if (m_deviceData->IsDeviceLocked()) {
        m_lockButton->SetLabel(_("UNLOCK"));
        // The type matters here for a locked device alone: 3 means it can still be edited, so the
        // red warning is left out. The button itself writes mode 1 with type 0, or mode 0 with
        // type 3.
        if (m_deviceData->GetLockType() != 3) {
            m_statusText->SetForegroundColour(*wxBLACK);
            m_statusText->SetBackgroundColour(*wxRED);
            m_statusText->SetLabel(_("  DEVICE LOCKED!  "));
        } else {
            FollowPanelColours();
            m_statusText->SetLabel(_("DEVICE EDITABLE."));
        }
    } else {
        m_lockButton->SetLabel(_("LOCK"));
        FollowPanelColours();
        m_statusText->SetLabel(_("DEVICE UNLOCKED"));
    }
    Layout();
}

// Takes back the black on red that a locked device left on the status text.
void BrisaLockpanel::FollowPanelColours()
{
    m_statusText->SetForegroundColour(GetForegroundColour());
    m_statusText->SetBackgroundColour(GetBackgroundColour());
}

std::optional<BrisaLockpanel::Password> BrisaLockpanel::EncodePassword(const wxString& text)
{
    const wxString padded = sonvia::PadName12(text);
    Password bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        const wxUniChar ch = padded[i];
        const uint8_t byte = sonvia::ToCp1252(ch);
        // A '?' that was not typed marks a character with no form in the code page; a typed '?' is
        // kept.
        if (byte == '?' && ch != '?')
            return std::nullopt;
        bytes[i] = byte;
    }
    return bytes;
}

BrisaLockpanel::Password BrisaLockpanel::UnlockPassword()
{
    Password bytes;
    bytes.fill(' ');
    // An empty entry encodes to twelve blanks, so it differs from this in the last byte, 32
    // against 0.
    bytes[11] = 0;
    return bytes;
}

void BrisaLockpanel::OnLockButton(wxCommandEvent& event)
{
    event.Skip();
    if (!m_deviceData)
        return;
    wxPasswordEntryDialog ask(this, _("Enter the password to lock/unlock the editor."), _("Lock Mode"), wxString(),
                              wxOK | wxCANCEL | wxCENTRE);
    if (ask.ShowModal() == wxID_OK) {
        const std::optional<Password> typed = EncodePassword(ask.GetValue());
        if (!typed) {
            wxMessageBox(_("Password characters not allowed!"), _("Lock Mode"), wxOK | wxICON_EXCLAMATION);
        } else if (m_deviceData->IsDeviceLocked()) {
            const auto stored = m_deviceData->GetPasswordChars();
            // All 12 bytes count, padding included, so "abc" and "abc" followed by blanks match
            // each other.
            if (!std::ranges::equal(*typed, stored)) {
                wxMessageBox(_("Password incorrect!"), _("Lock Mode"), wxOK | wxICON_EXCLAMATION);
            } else {
                SetLock(0, 3, UnlockPassword());
                PostLockEvent("DEVLOCK");
            }
        } else {
            SetLock(1, 0, *typed);
            PostLockEvent("DEVLOCK");
        }
    }
    Update();
}

void BrisaLockpanel::SetLock(int mode, int level, const Password& password)
{
    if (!m_node || !m_deviceData)
        return;
    // The old password is copied before SetPasswordChars replaces it, because PropagateLock is
    // given both.
    Password previous{};
    std::ranges::copy(m_deviceData->GetPasswordChars(), previous.begin());
    m_deviceData->SetDeviceLocked(mode);
    m_deviceData->SetLockType(level);
    m_deviceData->SetPasswordChars(password);
    m_node->SendLockSettings();
    sonvia::MainWindow* main = GetMainWindow();
    if (main && main->GetViewState().GetSettings().m_groupLink == 1)
        if (CDeviceManager* devices = main->GetDeviceManager())
            devices->PropagateLock(m_node, mode, level, password, previous);
}

void BrisaLockpanel::PostLockEvent(const wxString& detail)
{
    PostNotify("DEVLOCK", detail, 0);
}
