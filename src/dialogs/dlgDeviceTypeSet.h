#pragma once

#include <wx/dialog.h>

class CDeviceManager;
class CDeviceNode;
class DeviceTypeTable;
class wxComboBox;

// Adds demo devices: each "&Add" puts a demo node of the listed type chosen in the combo
// box into the registry, with its shape; "&Done" ends the dialog.
class dlgDeviceTypeSet : public wxDialog {
public:
    static constexpr int kId = 11000;
    static constexpr int kComboId = 11001;

    dlgDeviceTypeSet();
    dlgDeviceTypeSet(wxWindow* parent, CDeviceManager& registry, const DeviceTypeTable& types,
                     const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size);

    wxComboBox* GetCombo() const { return m_combo; }
    // What "&Add" does; the node added, null when none was.
    CDeviceNode* AddDevice();

private:
    void CreateControls();
    void OnAdd(wxCommandEvent& event);
    void OnDone(wxCommandEvent& event);

    CDeviceManager* m_registry = nullptr;
    const DeviceTypeTable* m_types = nullptr;
    wxComboBox* m_combo = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgDeviceTypeSet);
};
