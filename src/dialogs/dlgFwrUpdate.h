#pragma once

#include <cstdint>

#include <wx/dialog.h>

#include "net/FirmwareImage.h"

class CDeviceNode;
class NetManager;
class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

// Replaces the firmware of one connected device from a description file ("*.fwr") and its
// two image files, and resets the device's preset memory. The network reaches it by its id
// for the progress and the end of the update.
class dlgFwrUpdate : public wxDialog {
public:
    static constexpr int kId = 10003;
    static constexpr int kIdFile = 10068;
    static constexpr int kIdBrowse = 10164;
    static constexpr int kIdProgram = 10165;
    static constexpr int kIdGauge = 10170;
    static constexpr int kIdMemoryReset = 10171;

    enum State { kIdle = 0, kRunning = 1, kFinished = 2, kFailed = 3 };

    dlgFwrUpdate();
    dlgFwrUpdate(CDeviceNode* node, wxWindow* parent, const wxString& caption);
    ~dlgFwrUpdate() override;
    bool Create(wxWindow* parent, const wxString& caption);

    void ShowDeviceInfo();
    void PreviewFirmwareFile(const wxString& path);
    bool ParseFirmwareFile(const wxString& path, wxString& image1, wxString& image2);
    void OnStartUpdate();
    // The box of a failure gives the reason on a second line; the gauge keeps the blocks
    // programmed.
    void OnUpdateFinished(int error, const wxString& reason = wxString());
    // One more block programmed, while an update runs.
    void StepProgress();

    void OnFileEnter();
    void OnBrowse();
    void OnUpdateButton();
    void OnMemoryReset();
    void OnClose();

    int GetState() const { return m_state; }
    int GetProgress() const { return m_progress; }
    sonvia::FirmwareImage& GetImage() { return m_image; }
    wxTextCtrl* GetFileField() const { return m_file; }
    wxGauge* GetGauge() const { return m_gauge; }
    wxString GetPreviewType() const;
    wxString GetPreviewRelease() const;
    wxString GetPreviewDate() const;
    wxString GetReleaseText() const;
    // Buttons and field are enabled when no update runs.
    bool AreControlsEnabled() const;

    // How long the close waits before ending the dialog.
    static constexpr int kCloseDelayMs = 500;

private:
    void Init();
    void CreateControls();
    void EnableControls(bool enable);
    void CloseDialog();
    NetManager* Network() const;

    CDeviceNode* m_node = nullptr;
    wxString m_folder;
    wxString m_path;
    int m_state = kIdle;
    int m_progress = 0;
    int32_t m_size1 = 0;
    int32_t m_size2 = 0;
    sonvia::FirmwareImage m_image;

    wxStaticText* m_type = nullptr;
    wxStaticText* m_release = nullptr;
    wxTextCtrl* m_file = nullptr;
    wxButton* m_browse = nullptr;
    wxStaticText* m_newType = nullptr;
    wxStaticText* m_newRelease = nullptr;
    wxStaticText* m_newDate = nullptr;
    wxButton* m_program = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_reset = nullptr;

    wxDECLARE_DYNAMIC_CLASS(dlgFwrUpdate);
};
