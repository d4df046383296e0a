#pragma once

#include <wx/dialog.h>

#include "panels/common/DevicePanel.h"
#include "panels/preset/PresetFamily.h"

class COptions;
class wxButton;
class wxListBox;
class wxSizer;
class wxStaticText;
class wxTextCtrl;

namespace sonvia {

// The "Device Preset" box of a preset page: the current preset, and RECALL and STORE,
// each opening the family's dialog with this box as parent.
class PresetDevicePanel : public DevicePanel {
public:
    bool Create(wxWindow* parent, CDeviceNode* node);

    void RefreshPresetCaption();
    // Enables RECALL and STORE by the node's data state and, on families with the lock
    // rule, the advanced flag and the lock level.
    void ApplyAccessState(const COptions& options, int lockLevel);
    // Posts "CONFIG;detail" to the page; only on families whose recalls change the data.
    void PostConfigEvent(const wxString& detail);

    const PresetFamily& Family() const { return m_family; }
    wxStaticText* GetCaption() const { return m_caption; }
    wxButton* GetRecallButton() const { return m_recall; }
    wxButton* GetStoreButton() const { return m_store; }

    // The dialogs a click opens (shown modally; they destroy themselves on closing).
    virtual wxDialog* MakeRecallDialog() = 0;
    virtual wxDialog* MakeStoreDialog() = 0;

protected:
    explicit PresetDevicePanel(const PresetFamily& family) : m_family(family) {}
    void CreateControls() override;

private:
    const PresetFamily& m_family;
    wxStaticText* m_caption = nullptr;
    wxButton* m_recall = nullptr;
    wxButton* m_store = nullptr;
};

// What the recall and store dialogs share: the family, the opening box, the node and its
// data, the current preset caption and the preset list. The dialog destroys itself when
// it closes.
class PresetDialog : public wxDialog {
public:
    virtual void FillPresetList() = 0;

    wxStaticText* GetCaption() const { return m_caption; }
    wxListBox* GetList() const { return m_list; }

protected:
    explicit PresetDialog(const PresetFamily& family) : m_family(family) {}
    bool CreateDialog(PresetDevicePanel* parent, CDeviceNode* node, int id, const wxString& title,
                      const wxSize& size);
    virtual void CreateControls() = 0;
    PresetView View() const { return m_family.view(m_deviceData); }
    // The "Current Preset" box around the caption, into the column.
    void AddCaptionBox(wxSizer* column, const wxString& label);
    // The action button beside the default closing one.
    wxSizer* ButtonRow(wxButton* action, wxButton* closing);
    // The caption from the current title, the list filled, the row selected (none when
    // it is not a row); false without a table of the family.
    bool ShowCurrent(int row);

    const PresetFamily& m_family;
    PresetDevicePanel* m_panel = nullptr;
    CDeviceNode* m_node = nullptr;
    CDeviceData* m_deviceData = nullptr;
    wxStaticText* m_caption = nullptr;
    wxListBox* m_list = nullptr;
};

// Lists the device's presets and recalls the chosen one on the device and its linked group.
class PresetRecallDialog : public PresetDialog {
public:
    void RefreshCurrentPreset();
    void FillPresetList() override;
    // Whether the lock level lets entry `index` be recalled (families with the lock rule).
    bool CanRecall(int index) const;
    // Sends the recall; false when the device did not complete it (nothing changed then).
    bool RecallPreset(int index);
    // "&Recall" (closing after a recall) or a double click (staying open).
    void RecallSelected(bool closeAfter);

    int GetCurrentIndex() const { return m_currentIndex; }
    wxButton* GetRecallButton() const { return m_recallButton; }

protected:
    explicit PresetRecallDialog(const PresetFamily& family) : PresetDialog(family) {}
    bool Create(PresetDevicePanel* parent, CDeviceNode* node, const wxString& title, const wxSize& size)
    {
        return CreateDialog(parent, node, m_family.recallDialogId, title, size);
    }

private:
    void CreateControls() override;

    int m_currentIndex = 0;
    wxButton* m_recallButton = nullptr;
};

// Stores the device's current settings as a user preset with a new name.
class PresetStoreDialog : public PresetDialog {
public:
    void RefreshCurrentPreset();
    void FillPresetList() override;
    // False for a factory location or none (the warning shows) and for a store the device
    // did not complete (its changes are undone).
    bool CheckAndStore(int location);
    bool StorePreset(int location);
    // The "&Store" button after its confirmation.
    void StoreSelected();

    int GetLocation() const { return m_location; }
    wxTextCtrl* GetNameField() const { return m_name; }
    wxStaticText* GetWarning() const { return m_warning; }
    wxButton* GetStoreButton() const { return m_storeButton; }

protected:
    explicit PresetStoreDialog(const PresetFamily& family) : PresetDialog(family) {}
    bool Create(PresetDevicePanel* parent, CDeviceNode* node, const wxString& title, const wxSize& size)
    {
        return CreateDialog(parent, node, m_family.storeDialogId, title, size);
    }

private:
    void CreateControls() override;

    int m_location = 0;
    int m_userFlag = 0;
    wxTextCtrl* m_name = nullptr;
    wxStaticText* m_warning = nullptr;
    wxButton* m_storeButton = nullptr;
};

// The "Preset File" box: loads a whole-device preset file into the device and saves one.
class PresetFilePanel : public DevicePanel {
public:
    bool Create(wxWindow* parent, CDeviceNode* node);

    // Loads the file into the device and sends it down; false when the load was refused.
    bool LoadPresetFile(const wxString& path);
    void RefreshSaveState();

    wxButton* GetLoadButton() const { return m_load; }
    wxButton* GetSaveButton() const { return m_save; }

protected:
    explicit PresetFilePanel(const PresetFamily& family) : m_family(family) {}
    void CreateControls() override;

private:
    void OnLoadClick(wxCommandEvent& event);
    void OnSaveClick(wxCommandEvent& event);

    const PresetFamily& m_family;
    wxButton* m_load = nullptr;
    wxButton* m_save = nullptr;
};

// A preset page's access step: without the advanced flag, the preset box by its own rule
// and the file box enabled at lock type 3 and up. Either may be null.
void ApplyPresetPageAccess(PresetDevicePanel* presets, PresetFilePanel* file, const COptions& options, int lockType);

} // namespace sonvia

// The loudspeaker family's preset box, dialogs and file box.
class BrisaPresetDevicepanel : public sonvia::PresetDevicePanel {
public:
    BrisaPresetDevicepanel() : PresetDevicePanel(sonvia::kBrisaPresets) {}
    BrisaPresetDevicepanel(wxWindow* parent, CDeviceNode* node);
    wxDialog* MakeRecallDialog() override;
    wxDialog* MakeStoreDialog() override;

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaPresetDevicepanel);
};

class BrisaPresetRecalldialog : public sonvia::PresetRecallDialog {
public:
    BrisaPresetRecalldialog() : PresetRecallDialog(sonvia::kBrisaPresets) {}
    BrisaPresetRecalldialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node, const wxString& title,
                            const wxSize& size);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaPresetRecalldialog);
};

class BrisaPresetStoredialog : public sonvia::PresetStoreDialog {
public:
    BrisaPresetStoredialog() : PresetStoreDialog(sonvia::kBrisaPresets) {}
    BrisaPresetStoredialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node, const wxString& title,
                           const wxSize& size);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaPresetStoredialog);
};

class BrisaPresetFilepanel : public sonvia::PresetFilePanel {
public:
    BrisaPresetFilepanel() : PresetFilePanel(sonvia::kBrisaPresets) {}
    BrisaPresetFilepanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaPresetFilepanel);
};

// The preset box, dialogs and file box of a family whose rows are PanelRows<family::F>.
#define SONVIA_PRESET_CLASSES(F)                                                                                      \
    class F##PresetDevicepanel : public sonvia::PresetDevicePanel {                                                   \
    public:                                                                                                           \
        F##PresetDevicepanel() : PresetDevicePanel(sonvia::PanelRows<sonvia::family::F>::presets) {}                  \
        F##PresetDevicepanel(wxWindow* parent, CDeviceNode* node);                                                    \
        wxDialog* MakeRecallDialog() override;                                                                        \
        wxDialog* MakeStoreDialog() override;                                                                         \
                                                                                                                      \
    private:                                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(F##PresetDevicepanel);                                                                \
    };                                                                                                                \
    class F##PresetRecalldialog : public sonvia::PresetRecallDialog {                                                 \
    public:                                                                                                           \
        F##PresetRecalldialog() : PresetRecallDialog(sonvia::PanelRows<sonvia::family::F>::presets) {}                \
        F##PresetRecalldialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node, const wxString& title,            \
                              const wxSize& size);                                                                    \
                                                                                                                      \
    private:                                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(F##PresetRecalldialog);                                                               \
    };                                                                                                                \
    class F##PresetStoredialog : public sonvia::PresetStoreDialog {                                                   \
    public:                                                                                                           \
        F##PresetStoredialog() : PresetStoreDialog(sonvia::PanelRows<sonvia::family::F>::presets) {}                  \
        F##PresetStoredialog(sonvia::PresetDevicePanel* parent, CDeviceNode* node, const wxString& title,             \
                             const wxSize& size);                                                                     \
                                                                                                                      \
    private:                                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(F##PresetStoredialog);                                                                \
    };                                                                                                                \
    class F##PresetFilepanel : public sonvia::PresetFilePanel {                                                       \
    public:                                                                                                           \
        F##PresetFilepanel() : PresetFilePanel(sonvia::PanelRows<sonvia::family::F>::presets) {}                      \
        F##PresetFilepanel(wxWindow* parent, CDeviceNode* node);                                                      \
                                                                                                                      \
    private:                                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(F##PresetFilepanel);                                                                  \
    }

SONVIA_PRESET_CLASSES(Ruvo);
SONVIA_PRESET_CLASSES(Lm);
