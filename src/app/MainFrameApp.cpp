// Application commands of the main window: settings, About, the manual, printing, close.
#include "app/MainFrame.h"

#include <memory>

#include <wx/filename.h>
#include <wx/mimetype.h>
#include <wx/msgdlg.h>
#include <wx/printdlg.h>
#include <wx/utils.h>

#include "app/HelpController.h"
#include "appstate/Edition.h"
#include "dialogs/dlgAboutDialog.h"
#include "dialogs/dlgHelpLauncher.h"
#include "dialogs/dlgDevicePrint.h"
#include "dialogs/dlgSettingsDialog.h"
#include "report/Report.h"

namespace {

const char* const kInstallViewer = "Please install a PDF reader or a suitable application.";

} // namespace

void MainFrame::OpenSettingsDialog()
{
    dlgSettingsDialog dialog(this, *this, _("General Settings"), wxDefaultPosition, wxSize(600, 700));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // A true result takes the heavier path: the editor closes and the mode is applied again. The
    // tool bars and the status bar are brought up to date after every OK, whatever the result.
    if (dialog.ApplySettings()) {
        CloseEditor();
        ApplyMode();
    }
    UpdateToolbars();
    UpdateStatusBar();
}

void MainFrame::ShowAbout()
{
    dlgAboutDialog dialog(this, _("About"), wxDefaultPosition, wxSize(400, 350));
    dialog.ShowModal();
}

void MainFrame::ShowHelp()
{
    int answer = wxID_CANCEL;
    {
        // The inner block destroys the launcher before the manual is opened, so a warning box from
        // OpenManual does not appear over a finished dialog.
        dlgHelpLauncher launcher(this, _("Help"));
        answer = launcher.ShowModal();
    }
    if (answer == wxID_OK)
        OpenManual(sonvia::kEditions[0].manual);
}

// Three checks run in turn: the file exists, its extension has a registered type, and that type
// has an open command. The first to fail shows its own box and ends the attempt. True means that
// the viewer's command was issued, not that the viewer has finished loading.
bool MainFrame::OpenManual(const wxString& manual)
{
    const wxString extension = wxFileName(manual).GetExt();
    HelpController help;
    help.Initialize(manual);
    const wxFileName path(help.GetManualPath());
    if (!path.FileExists()) {
        ShowMessage(wxString::Format(_("The user manual is not installed: %s was not found in the folder %s."), manual,
                                     path.GetPath()),
                    _("Help File Problem"), wxOK | wxICON_WARNING);
        return false;
    }
    // The lookup returns a new object that the caller must delete, or null for an unknown
    // extension; the smart pointer frees it on each return below.
    std::unique_ptr<wxFileType> type(wxTheMimeTypesManager->GetFileTypeFromExtension(extension));
    if (!type) {
        ShowMessage(wxString::Format(_("Could not determine the application for extension %s.\n%s"), extension,
                                     wxGetTranslation(kInstallViewer)),
                    _("Help File Problem"), wxOK | wxICON_WARNING);
        return false;
    }
    const wxString command = type->GetOpenCommand(help.GetManualPath());
    if (command.empty()) {
        ShowMessage(wxString::Format(_("Could not determine the command for running %s.\n%s"), manual,
                                     wxGetTranslation(kInstallViewer)),
                    _("Run Help command"), wxOK | wxICON_WARNING);
        return false;
    }
    wxExecute(command, wxEXEC_ASYNC);
    return true;
}

void MainFrame::PrintDevices(int kind)
{
    int answer = wxID_CANCEL;
    {
        dlgDevicePrint dialog(this, kind, _("Print device"), m_deviceManager, m_printOptions);
        answer = dialog.ShowModal();
    }
    // hasDevices is read only after the dialog has closed with OK. Kind 0 prints and any other
    // kind previews; the temporary Report lives until Run returns.
    if (answer == wxID_OK && m_printOptions.hasDevices == 1)
        Report().Run(kind == 0 ? Report::kPrint : Report::kPreview, this, m_printOptions, m_deviceManager);
}

void MainFrame::PrintSetup()
{
    wxPageSetupDialog dialog(this, &m_printOptions.GetPageSetupData());
    dialog.ShowModal();
    // Page setup data carries its own print data, so the paper and orientation choices are copied
    // to both places to keep them in step.
    if (m_printOptions.HasPrintData())
        m_printOptions.GetPrintData() = dialog.GetPageSetupData().GetPrintData();
    if (m_printOptions.HasPageSetupData())
        m_printOptions.GetPageSetupData() = dialog.GetPageSetupData();
}

void MainFrame::OnCloseWindow(wxCloseEvent& event)
{
    // A close that cannot be refused skips the question but still goes through PrepareExit, so
    // settings are saved on this path too.
    if (!event.CanVeto()) {
        PrepareExit();
        Destroy();
        return;
    }
    const wxString confirm = _("Do you CONFIRM to EXIT SonviaQZ application?");
    ShapeList shapes;
    m_diagramManager.GetShapes(nullptr, shapes);
    // The reminder needs both a shape in the diagram and a running connection: three devices off
    // line give the plain question, and so does an empty workspace on line.
    const wxString text =
        !shapes.empty() && m_online
            ? _("Before closing SonviaQZ application, remember to check that all the connected devices are left in a "
                "CORRECT WORKING CONDITION \n(no unit in MUTE status or with LOW LEVEL settings).\n\n") +
                  confirm
            : confirm;
    wxMessageDialog box(this, text, _("Exit SonviaQZ"), wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION);
    // Anything but Yes, closing the box included, keeps the program running.
    if (box.ShowModal() != wxID_YES) {
        event.Veto();
        return;
    }
    PrepareExit();
    Destroy();
}

void MainFrame::PrepareExit()
{
    CloseEditor();
    // The network stops while the nodes still exist. The flag is cleared whatever GoOffline
    // returns, so the rest of the exit counts as off line.
    if (m_online) {
        GoOffline();
        m_online = false;
    }
    // The nodes let go of their shapes before the diagram drops them, unpainted.
    m_deviceManager.ReleaseShapes();
    m_deviceManager.RemoveAllNodes();
    m_diagramManager.Clear();
    // Saving comes last, so whatever the steps above change in the settings or options is written
    // as well.
    m_settings.SaveFile(m_dataDir);
    m_options.Save(m_vendors.m_vendorIndex, m_dataDir);
}
