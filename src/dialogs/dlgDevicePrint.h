#pragma once

#include <cstdint>

#include <wx/dialog.h>

class CDeviceManager;
class PrintOptions;
class wxCheckBox;
class wxListBox;
class wxRadioBox;
class wxStaticText;

// Chooses one device or all of them, the part of the data and the graph page, and writes
// every choice into the print options.
class dlgDevicePrint : public wxDialog {
public:
    static constexpr int kId = 10074;
    enum : int {
        ID_PPrintDeviceList = 10075,
        ID_PPrintAllCheckbox = 10076,
        ID_PDataPrintChoose = 10077,
        ID_PGraphicPrintChoose = 10078,
    };

    dlgDevicePrint();
    // kind 0 print, 1 preview: both behave alike.
    dlgDevicePrint(wxWindow* parent, int kind, const wxString& caption, CDeviceManager& registry,
                   PrintOptions& options);
    bool Create(wxWindow* parent, const wxString& caption);

    void FillDeviceList(int row);
    void StoreOptions();
    // The pages the chosen devices' report printers count; also stored in the options.
    int UpdatePageCount();

    wxListBox* GetList() const { return m_list; }
    wxCheckBox* GetPrintAll() const { return m_printAllBox; }
    wxStaticText* GetPageText() const { return m_pages; }

private:
    void CreateControls();
    void OnChange(wxCommandEvent& event);
    void OnEnd(wxCommandEvent& event);

    CDeviceManager* m_registry = nullptr;
    PrintOptions* m_options = nullptr;
    wxListBox* m_list = nullptr;
    wxCheckBox* m_printAllBox = nullptr;
    wxStaticText* m_pages = nullptr;
    wxRadioBox* m_data = nullptr;
    wxCheckBox* m_graph = nullptr;
    uint8_t m_printAll = 0;
    int m_row = 0;

    wxDECLARE_DYNAMIC_CLASS(dlgDevicePrint);
};
