#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "panels/common/DevicePanel.h"

class wxButton;
class wxStaticText;

// Locks and unlocks a loudspeaker (and, with group link on, its group) with a password of
// 12 characters in the program's 8-bit code page.
class BrisaLockpanel : public sonvia::DevicePanel {
public:
    static constexpr int kLockButtonId = 10000;
    static constexpr int kStatusTextId = 5105;
    using Password = std::array<uint8_t, 12>;

    BrisaLockpanel() = default;
    BrisaLockpanel(wxWindow* parent, CDeviceNode* node);

    bool Create(wxWindow* parent, CDeviceNode* node);

    // Button label and status text from the lock values; no repaint.
    void Update() override;
    // Stores mode, level and password, writes them to the device and, with group link on,
    // to the group.
    void SetLock(int mode, int level, const Password& password);
    void PostLockEvent(const wxString& detail);

    // The typed text cut and blank-padded to 12 characters in the 8-bit code page; none
    // when a character has no form there.
    static std::optional<Password> EncodePassword(const wxString& text);
    // Eleven blanks and a zero byte.
    static Password UnlockPassword();

    wxButton* GetLockButton() const { return m_lockButton; }
    wxStaticText* GetStatusText() const { return m_statusText; }

protected:
    void CreateControls() override;

private:
    void OnLockButton(wxCommandEvent& event);
    // The status text in the panel's own colours.
    void FollowPanelColours();

    wxStaticText* m_statusText = nullptr;
    wxButton* m_lockButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(BrisaLockpanel);
    wxDECLARE_EVENT_TABLE();
};
