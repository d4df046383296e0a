#pragma once

#include <wx/tglbtn.h>

#include "panels/common/ColourButton.h"
#include "widgets/zwxButton.h"

namespace sonvia {

struct PanelFamily;

// The mute or polarity control of a level panel as the family has it: a coloured toggle
// (43 x 22, red while on, light grey while off) or a check button (36 x 18 pictures,
// pressed while on, no colour change, drawn released while disabled). A state shown from
// code sends nothing.
class LevelSwitch {
public:
    LevelSwitch() = default;
    LevelSwitch(wxWindow* parent, const PanelFamily& family, wxWindowID id, const wxString& label);

    // A click reaches `panel`: a toggle's event to `onToggle`, a check button's to `onButton`.
    template <class Panel>
    void Bind(Panel* panel, void (Panel::*onToggle)(wxCommandEvent&), void (Panel::*onButton)(wxCommandEvent&))
    {
        if (m_check)
            m_check->Bind(wxEVT_BUTTON, onButton, panel);
        else if (m_toggle)
            m_toggle->Bind(wxEVT_TOGGLEBUTTON, onToggle, panel);
    }

    void ShowState(bool on);
    void SetLabel(const wxString& label);
    wxString GetLabel() const;

    wxWindow* GetWindow() const;
    // Null in the family that has the other kind.
    ColourButton* GetToggle() const { return m_toggle; }
    zwxCheckButton* GetCheck() const { return m_check; }

private:
    ColourButton* m_toggle = nullptr;
    zwxCheckButton* m_check = nullptr;
};

// The polarity label: "180°" when inverted, "0°" when not, through the translation lookup.
wxString PolarityLabel(bool inverted);

} // namespace sonvia
