#pragma once

#include <memory>

#include <wx/panel.h>

#include "editor/PanelMessageEvent.h"

class CArrayDeviceData;
class CArrayManager;
class CArrayShape;
class CBaseData;
class CLevel;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxStaticText;
class wxTextCtrl;
namespace sonvia {
class ColourButton;
}
class zwxFader;

namespace sonvia {
class ValueField;
}

// The array manager of the main window the array belongs to; null without one.
CArrayManager* ArrayManagerOf(const CArrayShape* array);

// Posts a panel's notification "section;param" carrying the parameter's message with
// `value` to the panel's parent (queued); nothing without a parent.
void PostParameterNotify(wxWindow* panel, const wxString& section, const wxString& param, const CBaseData& parameter,
                         int value, int number = 0);

// The array's name and colour, on the Setup page. An accepted change is told upward as
// "CONFIG;DEVNAME" or "CONFIG;COLOUR".
class ArrayPropertiespanel : public wxPanel {
public:
    static constexpr int kPanelId = 29031;
    static constexpr int kNameId = 29003;
    static constexpr int kColourId = 29004;

    ArrayPropertiespanel() = default;
    ArrayPropertiespanel(wxWindow* parent, CArrayShape* array);

    bool Create(wxWindow* parent);
    // 256 first: the name and colour of the array.
    void UpdateFromDevice(int node, int channel, int block, int reg);
    // The entry's text as the array's name, unless empty or another array's name (a
    // warning); true when the array took it.
    bool ApplyName();
    void PostConfigEvent(const wxString& token);

    wxTextCtrl* GetNameEntry() const { return m_name; }
    wxColourPickerCtrl* GetColourPicker() const { return m_colour; }

private:
    void CreateControls();
    void ShowName();
    void OnNameEnter(wxCommandEvent& event);
    void OnNameKillFocus(wxFocusEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);

    CArrayShape* m_array = nullptr;
    CArrayDeviceData* m_data = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxColourPickerCtrl* m_colour = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArrayPropertiespanel);
    wxDECLARE_EVENT_TABLE();
};

// The array's name and the hint to open a member for its live data, on the Info page.
class ArrayInfopanel : public wxPanel {
public:
    ArrayInfopanel() = default;
    ArrayInfopanel(wxWindow* parent, CArrayShape* array);

    bool Create(wxWindow* parent);
    wxStaticText* GetNameLabel() const { return m_nameLabel; }

private:
    void CreateControls();

    CArrayShape* m_array = nullptr;
    wxStaticText* m_nameLabel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArrayInfopanel);
};

// The array's input level and mute: each change is stored in the level block and told
// upward as "INLEVEL;LEVEL" or "INLEVEL;MUTE" with its parameter message.
class ArrayLevelpanel : public wxPanel {
public:
    static constexpr int kPanelId = 29028;
    static constexpr int kFaderId = 29023;
    static constexpr int kMuteId = 29024;
    static constexpr int kDownId = 29025;
    static constexpr int kTextId = 29026;
    static constexpr int kUpId = 29027;

    ArrayLevelpanel();
    ArrayLevelpanel(wxWindow* parent, CLevel* level);
    ~ArrayLevelpanel() override;

    bool Create(wxWindow* parent);
    // Shows the block's level and mute; sends nothing.
    void UpdateFromDevice(int node = 256, int channel = 256, int block = 256, int reg = 256);
    void SetLevel(int index);
    void SetMute(int value);

    zwxFader* GetFader() const { return m_fader; }
    sonvia::ValueField& LevelField() const { return *m_field; }
    sonvia::ColourButton* GetMuteButton() const { return m_mute; }
    int GetShownLevel() const { return m_shown; }

private:
    void CreateControls();
    int Clamp(int index) const;
    // Stores, sends and shows a new level on field and fader.
    void Take(int index);
    void ShowMute(bool muted);
    void OnFaderChanged(wxCommandEvent& event);
    void OnMuteToggle(wxCommandEvent& event);

    CLevel* m_level = nullptr;
    int m_controlMin = 0;
    int m_controlMax = 180;
    int m_shown = 150;
    int m_paramMin = 0;
    int m_paramMax = 180;
    bool m_muted = false;
    zwxFader* m_fader = nullptr;
    std::unique_ptr<sonvia::ValueField> m_field;
    sonvia::ColourButton* m_mute = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ArrayLevelpanel);
};
