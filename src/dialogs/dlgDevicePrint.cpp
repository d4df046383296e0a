/*
 * Lets the user choose what to print and keeps the caller's PrintOptions in step with the
 * controls. Create builds the controls, fills the device list, stores the starting options and
 * counts the pages. After that each change passes through OnChange, which updates the row or
 * print-all field, stores the options again and recounts. OnEnd stores them a last time and ends
 * the dialog with the id of the button pressed.
 */
#include "dialogs/dlgDevicePrint.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "report/DeviceDataPrint.h"
#include "report/PrintOptions.h"
#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgDevicePrint, wxDialog);

dlgDevicePrint::dlgDevicePrint() = default;

// Only the addresses of the registry and the options are kept, so both must outlive the dialog.
// The unnamed int is not used.
dlgDevicePrint::dlgDevicePrint(wxWindow* parent, int, const wxString& caption, CDeviceManager& registry,
                               PrintOptions& options)
    : m_registry(&registry), m_options(&options)
{
    Create(parent, caption);
}

bool dlgDevicePrint::Create(wxWindow* parent, const wxString& caption)
{
    if (!wxDialog::Create(parent, kId, caption, wxDefaultPosition, wxDefaultSize,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "ID_DEVICEPRINTDIALOG"))
        return false;
    CreateControls();
    // The list is filled first, because StoreOptions and UpdatePageCount both look at its number
    // of entries.
    FillDeviceList(m_row);
    StoreOptions();
    UpdatePageCount();
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void dlgDevicePrint::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* devices = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Select Device(s)"));
    m_list = new wxListBox(devices->GetStaticBox(), ID_PPrintDeviceList, wxDefaultPosition, wxSize(260, 160), 0,
                           nullptr, wxLB_SINGLE, wxDefaultValidator, "ID_PPrintDeviceList");
    devices->Add(m_list, 1, wxEXPAND | wxALL, 5);
    devices->AddSpacer(5);
    m_printAllBox = new wxCheckBox(devices->GetStaticBox(), ID_PPrintAllCheckbox, _("Print All"), wxDefaultPosition,
                                   wxDefaultSize, 0, wxDefaultValidator, "ID_PPrintAllCheckbox");
    devices->Add(m_printAllBox, 0, wxALL, 5);
    top->Add(devices, 1, wxEXPAND | wxALL, 5);
    top->AddSpacer(5);
    auto* info = new wxStaticBoxSizer(wxVERTICAL, this, _("Print Informations"));
    m_pages = new wxStaticText(info->GetStaticBox(), wxID_STATIC, _("Pages to Print: 2"));
    info->Add(m_pages, 0, wxALL, 5);
    // The position in this array is the value stored as the options' part: 0 inputs, 1 outputs, 2
    // all data. Changing the order would change what the stored number means.
    const wxString parts[] = {_("&Print Only Input Channel(s)"), _("&Print Only Output Channel(s)"),
                              _("&Print All Data")};
    m_data = new wxRadioBox(info->GetStaticBox(), ID_PDataPrintChoose, _("Data Print"), wxDefaultPosition,
                            wxDefaultSize, 3, parts, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "ID_PDataPrintChoose");
    info->Add(m_data, 0, wxALL, 5);
    m_graph = new wxCheckBox(info->GetStaticBox(), ID_PGraphicPrintChoose, _("Print Global Graphic"),
                             wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "ID_PGraphicPrintChoose");
    // Ticked here so that the first StoreOptions in Create already records the graph as wanted.
    m_graph->SetValue(true);
    info->Add(m_graph, 0, wxALL, 5);
    top->Add(info, 0, wxEXPAND | wxALL, 5);
    top->AddSpacer(30);
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    sonvia::SetDefaultButton(*this, *ok);

    Bind(wxEVT_LISTBOX, &dlgDevicePrint::OnChange, this, ID_PPrintDeviceList);
    Bind(wxEVT_CHECKBOX, &dlgDevicePrint::OnChange, this, ID_PPrintAllCheckbox);
    Bind(wxEVT_RADIOBOX, &dlgDevicePrint::OnChange, this, ID_PDataPrintChoose);
    Bind(wxEVT_CHECKBOX, &dlgDevicePrint::OnChange, this, ID_PGraphicPrintChoose);
    // OK and Cancel share one handler, which tells them apart only by the event's id.
    Bind(wxEVT_BUTTON, &dlgDevicePrint::OnEnd, this, wxID_OK);
    Bind(wxEVT_BUTTON, &dlgDevicePrint::OnEnd, this, wxID_CANCEL);
}

void dlgDevicePrint::FillDeviceList(int row)
{
    m_list->Clear();
    // A dialog made by the default constructor has no registry; its list stays empty.
    if (m_registry == nullptr)
        return;
    for (int i = 0; i < m_registry->GetNodeCount(); ++i)
        if (CDeviceNode* node = m_registry->GetNodeAt(i))
            m_list->Append(node->GetShapeLabel(wxEmptyString));
    // A row outside the list falls back to the first entry. An empty list has nothing to select.
    if (m_list->GetCount() > 0)
        m_list->SetSelection(row >= 0 && row < static_cast<int>(m_list->GetCount()) ? row : 0);
}

void dlgDevicePrint::StoreOptions()
{
    // There is nowhere to store when the dialog was made by the default constructor.
    if (m_options == nullptr)
        return;
    m_options->deviceIndex = m_row;
    m_options->printAll = m_printAll;
    // The part and the graph choice are read straight from their controls, so they need no fields
    // of their own and OnChange has no branch for them.
    m_options->part = m_data->GetSelection();
    m_options->includeGraph = m_graph->GetValue();
    m_options->hasDevices = m_list->GetCount() > 0 ? 1 : 0;
}

// Counts the pages for the current choice, shows the number and stores it as totalPages. With
// Print All ticked, devices of 2 and 3 pages give "Pages to Print: 5"; otherwise only the device
// at m_row counts.
int dlgDevicePrint::UpdatePageCount()
{
    int count = 0;
    // This test has to come first: without a registry the list is empty, so the branches below can
    // use m_registry without a check of their own.
    if (m_list->GetCount() == 0) {
        m_pages->SetLabel(wxEmptyString);
    } else if (m_printAll != 0) {
        for (int i = 0; i < m_registry->GetNodeCount(); ++i)
            count += sonvia::NodePageCount(m_registry->GetNodeAt(i));
        m_pages->SetLabel(_("Pages to Print: ") + wxString::Format("%d", count));
    } else if (CDeviceNode* node = m_registry->GetNodeAt(m_row)) {
        count = sonvia::NodePageCount(node);
        m_pages->SetLabel(_("Pages to Print: ") + wxString::Format("%d", count));
    }
    if (m_options != nullptr)
        m_options->totalPages = count;
    return count;
}

void dlgDevicePrint::OnChange(wxCommandEvent& event)
{
    if (event.GetId() == ID_PPrintDeviceList) {
        // Losing the selection counts as the first row, so m_row never takes the value
        // wxNOT_FOUND.
        m_row = m_list->GetSelection() == wxNOT_FOUND ? 0 : m_list->GetSelection();
    } else if (event.GetId() == ID_PPrintAllCheckbox) {
        m_printAll = m_printAllBox->GetValue() ? 1 : 0;
        // The list is only disabled and m_row is kept, so unticking Print All returns to the same
        // device.
        m_list->Enable(m_printAll == 0);
    }
    StoreOptions();
    UpdatePageCount();
}

void dlgDevicePrint::OnEnd(wxCommandEvent& event)
{
    // The options are stored for Cancel as well, so the caller has to go by the result of
    // ShowModal.
    StoreOptions();
    // The event is not skipped, so wxDialog's own button handling does not run and this call alone
    // ends the dialog.
    EndModal(event.GetId());
}
