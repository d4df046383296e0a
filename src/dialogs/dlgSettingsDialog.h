#pragma once

#include <cstdint>

#include <wx/propdlg.h>

class wxCheckBox;
class wxChoice;
class wxRadioBox;
class wxStaticText;

namespace sonvia {
class ViewState;
}

// The application settings and the advanced edit mode on a copy of their values: nothing
// reaches the main window's settings and options before ApplySettings.
class dlgSettingsDialog : public wxPropertySheetDialog {
public:
    static constexpr int kId = 10085;
    enum : int {
        ID_PGeneralPanel = 10086,
        ID_PLinkEnable = 10088,
        ID_PMasterSyncRead = 10000,
        ID_PEqfilterShapeEdit = 10145,
        ID_RICHTEXTCTRL1 = 10146,
        ID_CheckOptionWarningOpeningSettings = 10149,
        ID_PGraphPanel = 10156,
        ID_PColorSetup = 10157,
        ID_PFrequencyDrag = 10166,
        ID_PGainDrag = 10167,
        ID_PAdvancedFactoryPanel = 10168,
        ID_PAdvancedModeCheckBox = 10169,
    };

    dlgSettingsDialog();
    dlgSettingsDialog(wxWindow* parent, sonvia::ViewState& view, const wxString& caption,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(600, 700));
    bool Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

    void UpdateControls();
    // Copies the working values into the settings and options; true when the advanced
    // mode or the colour set changed.
    bool ApplySettings();
    // The mode text for the advanced flag and access level.
    static wxString ModeText(bool advanced, int level);
    // The typed password, padded with blanks, against the 12 stored characters; an empty
    // text or one longer than 12 never matches.
    static bool PasswordMatches(const wxString& typed, const wxString& stored);

    // The working values.
    uint8_t m_groupLink = 0;
    uint8_t m_syncMaster = 1;
    int m_eqShape = 0;
    int m_colourSet = 0;
    uint8_t m_frequencyDrag = 0;
    uint8_t m_gainDrag = 0;
    int m_deviceWarning = 0;
    uint8_t m_advancedMode = 0;
    int m_accessLevel = 0;

private:
    void CreateControls();
    void OnAdvancedModeCheck(wxCommandEvent& event);

    sonvia::ViewState* m_view = nullptr;
    wxCheckBox* m_linkEnable = nullptr;
    wxRadioBox* m_syncRadio = nullptr;
    wxChoice* m_eqShapeChoice = nullptr;
    wxCheckBox* m_warning = nullptr;
    wxRadioBox* m_colourRadio = nullptr;
    wxCheckBox* m_frequencyDragBox = nullptr;
    wxCheckBox* m_gainDragBox = nullptr;
    wxStaticText* m_noAdvanced = nullptr;
    wxWindow* m_advancedBox = nullptr;
    wxStaticText* m_modeText = nullptr;
    wxCheckBox* m_advancedCheck = nullptr;
    wxStaticText* m_advancedNote = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgSettingsDialog);
};
