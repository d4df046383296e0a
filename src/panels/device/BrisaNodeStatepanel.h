#pragma once

#include <wx/panel.h>

class CDeviceData;
class CDeviceNode;
class wxStaticText;

namespace sonvia {
class ColourButton;
}

// The narrow strip at the left of every loudspeaker page: the node's state as one word,
// a letter a line, on the node's state colour. The page refreshes it on its timer.
class BrisaNodeStatepanel : public wxPanel {
public:
    BrisaNodeStatepanel() = default;

    // The page sets these before Create.
    void SetNode(CDeviceNode* node, CDeviceData* data)
    {
        m_node = node;
        m_deviceData = data;
    }

    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY);
    // The strip only shows the state: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
    void CreateControls();
    void RefreshState();

    // The word shown for the node's state (letters separated by line feeds).
    static wxString StateWord(const CDeviceNode& node);

    sonvia::ColourButton* GetStateButton() const { return m_stateButton; }
    wxStaticText* GetStateCaption() const { return m_stateCaption; }

private:
    wxStaticText* m_stateCaption = nullptr;
    sonvia::ColourButton* m_stateButton = nullptr;
    CDeviceNode* m_node = nullptr;
    CDeviceData* m_deviceData = nullptr;

    wxDECLARE_DYNAMIC_CLASS(BrisaNodeStatepanel);
};
