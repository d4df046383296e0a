/*
 * Puts one interface over two kinds of button. The constructor creates one of them by the family's
 * checkButtons flag, and the other pointer stays null; each method picks the control by testing
 * the pointers. A default-constructed switch has neither and ignores state and label changes.
 */
#include "panels/level/LevelSwitch.h"

#include <wx/intl.h>

#include "panels/common/OnSwitch.h"
#include "panels/common/PanelFamily.h"

namespace sonvia {

namespace {

const wxColour kToggleOn(255, 0, 0);
const wxColour kToggleOff(192, 192, 192);

} // namespace

LevelSwitch::LevelSwitch(wxWindow* parent, const PanelFamily& family, wxWindowID id, const wxString& label)
{
    if (family.checkButtons)
        m_check = MakePressSwitch(parent, id, label);
    else
        m_toggle = new ColourButton(parent, id, label, wxSize(43, 22), ColourButton::kToggle, "check");
    // Needed for the toggle, which gets its off colour only through ShowState.
    ShowState(false);
}

void LevelSwitch::ShowState(bool on)
{
    if (m_check) {
        m_check->SetChecked(on);
        m_check->Refresh();
    } else if (m_toggle) {
        m_toggle->SetValue(on);
        m_toggle->SetBackgroundColour(on ? kToggleOn : kToggleOff);
    }
}

void LevelSwitch::SetLabel(const wxString& label)
{
    if (wxWindow* window = GetWindow())
        window->SetLabel(label);
}

wxString LevelSwitch::GetLabel() const
{
    const wxWindow* window = GetWindow();
    return window ? window->GetLabel() : wxString();
}

wxWindow* LevelSwitch::GetWindow() const
{
    if (m_check)
        return m_check;
    return m_toggle;
}

wxString PolarityLabel(bool inverted)
{
    // The two escaped bytes are the degree sign in UTF-8, and the whole text is the translation
    // key.
    return wxGetTranslation(wxString::FromUTF8(inverted ? "180\xC2\xB0" : "0\xC2\xB0"));
}

} // namespace sonvia
