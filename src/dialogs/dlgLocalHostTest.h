#pragma once

#include <wx/dialog.h>

class NetManager;
class wxButton;
class wxStaticText;

// The network driver test: shows the working interface and tests it, a daemon by logging
// in (and listing its interfaces), a CANAL driver by opening it and asking its status.
class dlgLocalHostTest : public wxDialog {
public:
    static constexpr int kId = 10139;
    enum : int {
        ID_Panel = 10140,
        ID_BtnLocalHTestConnection = 10141,
        ID_BtnLocalHGetInterfaces = 10142,
    };

    dlgLocalHostTest(wxWindow* parent, NetManager* manager, const wxString& caption,
                     const wxSize& size = wxDefaultSize);

    wxStaticText* GetDescription() const { return m_description; }
    wxStaticText* GetServer() const { return m_server; }
    wxStaticText* GetInterfaceName() const { return m_interface; }

private:
    void CreateControls();
    void ShowInterface();
    bool UsesDaemon() const;
    void OnTestConnection(wxCommandEvent& event);
    void OnGetInterfaces(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    NetManager* m_pNetManager = nullptr;
    wxStaticText* m_description = nullptr;
    wxStaticText* m_server = nullptr;
    wxStaticText* m_interface = nullptr;
    wxButton* m_testButton = nullptr;
    wxButton* m_listButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
