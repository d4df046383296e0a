/*
 * Builds a dialog that offers the names of the demo device types in a combo box and adds one node
 * for each press of the Add button. Create makes the window and then its controls; OnAdd passes
 * each press to AddDevice, which checks that there is room, turns the chosen name back into a type
 * code and asks the registry for the node. The registry and the type table are held by plain
 * pointer and not owned, so both must outlive the dialog.
 */
#include "dialogs/dlgDeviceTypeSet.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "devices/DeviceTypeRegistry.h"
#include "net/CDeviceManager.h"
#include "widgets/DefaultButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(dlgDeviceTypeSet, wxDialog);

// Leaves the registry and the type table null: Create then still builds the window, but with an
// empty list, and AddDevice returns null.
dlgDeviceTypeSet::dlgDeviceTypeSet() = default;

dlgDeviceTypeSet::dlgDeviceTypeSet(wxWindow* parent, CDeviceManager& registry, const DeviceTypeTable& types,
                                   const wxString& caption, const wxPoint& pos, const wxSize& size)
    : m_registry(&registry), m_types(&types)
{
    Create(parent, caption, pos, size);
}

bool dlgDeviceTypeSet::Create(wxWindow* parent, const wxString& caption, const wxPoint& pos, const wxSize& size)
{
    if (!wxDialog::Create(parent, kId, caption, pos, size,
                          wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxSTAY_ON_TOP,
                          "ID_DEVICETYPESET"))
        return false;
    CreateControls();
    Centre();
    return true;
}

void dlgDeviceTypeSet::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* demo = new wxStaticBoxSizer(wxVERTICAL, this, _("Demo Device"));
    auto* note = new wxStaticText(
        demo->GetStaticBox(), wxID_STATIC,
        _("A DEMO device can't be transferred into a real device because it doesn't have valid datas! \nDEMO "
          "devices will be removed from workspace when you goes online.\nIn order to have a valid VIRTUAL device "
          "you have to upload a right preset into a DEMO device."));
    note->Wrap(360);
    demo->Add(note, 0, wxALL, 5);
    top->Add(demo, 0, wxEXPAND | wxALL, 5);

    wxArrayString names;
    if (m_types != nullptr)
        for (int code : sonvia::DemoTypeCodes(*m_types))
            names.Add(m_types->GetTypeName(code));
    auto* selection = new wxStaticBoxSizer(wxVERTICAL, this, _("Device Type Selection"));
    // Read-only, so the value is one of the listed names, or empty when there are none; AddDevice
    // looks the type up by this text.
    m_combo = new wxComboBox(selection->GetStaticBox(), kComboId, names.empty() ? wxString() : names[0],
                             wxDefaultPosition, wxDefaultSize, names, wxCB_READONLY, wxDefaultValidator,
                             "ID_PcmboxDevType");
    if (!names.empty())
        m_combo->SetSelection(0);
    selection->Add(m_combo, 0, wxEXPAND | wxALL, 5);
    top->Add(selection, 0, wxEXPAND | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    auto* add = new wxButton(this, wxID_OK, _("&Add"));
    auto* done = new wxButton(this, wxID_CANCEL, _("&Done"));
    buttons->AddButton(add);
    buttons->AddButton(done);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    sonvia::SetDefaultButton(*this, *add);
    // Before the dialog's own OK and Cancel handling.
    Bind(wxEVT_BUTTON, &dlgDeviceTypeSet::OnAdd, this, wxID_OK);
    Bind(wxEVT_BUTTON, &dlgDeviceTypeSet::OnDone, this, wxID_CANCEL);
}

CDeviceNode* dlgDeviceTypeSet::AddDevice()
{
    if (m_registry == nullptr || m_types == nullptr || m_combo == nullptr)
        return nullptr;
    // Nicknames end at 253: a full bus refuses before the registry does.
    constexpr int kLastNickname = 253;
    // A free nickname of 253 still lets the device in, 254 refuses it. A node count equal to the
    // limit already refuses.
    if (m_registry->GetNodeCount() >= m_registry->GetNodeLimit() || m_registry->FreeNickname() > kLastNickname) {
        wxMessageBox(_("There are too many devices in the network! I can't add any further device."),
                     _("Add Device Error!"), wxOK | wxICON_ERROR, this);
        return nullptr;
    }
    const int type = m_types->FindTypeByName(m_combo->GetValue());
    // A negative code counts as no type, so nothing is added and no message is shown.
    return type >= 0 ? m_registry->AddNode(type) : nullptr;
}

// The event is not skipped, so wxDialog's own OK handling, which would end the dialog, does not
// run after it.
void dlgDeviceTypeSet::OnAdd(wxCommandEvent&)
{
    // The dialog stays open for the next device.
    AddDevice();
}

void dlgDeviceTypeSet::OnDone(wxCommandEvent&)
{
    // EndModal requires that the dialog was shown with ShowModal.
    EndModal(wxID_CANCEL);
}
