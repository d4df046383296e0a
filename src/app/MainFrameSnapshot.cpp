// Workspace snapshots: the "*.sph" document and its data folder beside it.
#include "app/MainFrame.h"

#include <filesystem>
#include <system_error>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "app/SnapshotFiles.h"
#include "canvas/DesktopShapeCanvas.h"
#include "devices/DeviceCodes.h"
#include "devices/array/CArrayDeviceData.h"
#include "model/XmlLimits.h"
#include "model/XmlText.h"
#include "util/PlainName.h"

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const wxString& path)
{
    // On POSIX systems the path takes the UTF-8 bytes as they are, whatever the locale.
    return fs::path(path.utf8_string());
}

// Removes a folder and what it holds; a symbolic link inside is removed, never followed.
void RemoveFolder(const wxString& folder)
{
    std::error_code error;
    // With an error code, a file system failure does not throw. A folder that does not exist is no
    // error, so callers need not test for it first.
    fs::remove_all(PathOf(folder), error);
}

} // namespace

// A rename works within one file system and does not copy across two. It can replace an existing
// file, but not a folder that holds something, which is why ReplaceSnapshot first moves the old
// folder aside.
bool sonvia::RenamePath(const wxString& from, const wxString& to)
{
    std::error_code error;
    fs::rename(PathOf(from), PathOf(to), error);
    return !error;
}

// For folder /d/a and document /d/a.sph the steps are: /d/a becomes /d/a.sph-old, the new folder
// becomes /d/a, the new document replaces /d/a.sph, and /d/a.sph-old is removed. The document
// comes last because its rename replaces the old file in one step, so until then going back only
// concerns the folder.
bool sonvia::ReplaceSnapshot(const wxString& newFolder, const wxString& newDocument, const wxString& folder,
                             const wxString& document, const RenameFunction& rename)
{
    const wxString oldFolder = folder + ".sph-old";
    // A leftover from an earlier run would block the rename of the current folder to this name.
    RemoveFolder(oldFolder);
    const bool hadFolder = wxFileName::DirExists(folder);
    if (hadFolder && !rename(folder, oldFolder))
        return false;
    if (!rename(newFolder, folder)) {
        // On a first save there is no old folder to put back.
        if (hadFolder)
            rename(oldFolder, folder);
        return false;
    }
    if (!rename(newDocument, document)) {
        // The new folder already has the final name here and must make room before the old one can
        // return.
        RemoveFolder(folder);
        if (hadFolder)
            rename(oldFolder, folder);
        return false;
    }
    RemoveFolder(oldFolder);
    return true;
}

namespace {

// Waits, lets the pending events run once, waits again.
void Pause(int before, int after)
{
    // Both sleeps block the main thread: Pause(500, 100) holds it for at least 600 ms, plus the
    // time the events take.
    wxMilliSleep(before);
    if (wxTheApp != nullptr)
        wxTheApp->Yield(true);
    wxMilliSleep(after);
}

// Far beyond any device's or array's data file.
constexpr wxFileOffset kMaxDataFileBytes = wxFileOffset{16} << 20;

// What the snapshot loaders take from a device data file.
constexpr int kSnapshotDevicePart = static_cast<int>(sonvia::CopyScope::ConfigAndChannels);

// Gives /d/a/ for /d/a.sph. Only the last extension is dropped, so /d/a.b.sph gives /d/a.b/.
// SaveSnapshot and ReadSnapshotFile build the same folder on their own; a change of the rule must
// be made in all three.
wxString DataFolderOf(const wxString& document)
{
    const wxFileName file(document);
    return file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + file.GetName() + wxFileName::GetPathSeparator();
}

// A device data file the snapshot names: a plain name of a file, not empty and not huge, that
// the device registry would make a node of.
bool DeviceFileLoads(const CDeviceManager& devices, const wxString& folder, const wxString& name)
{
    // The name comes from the document, so it is checked before it is joined to the folder.
    if (!sonvia::IsPlainFileName(name))
        return false;
    wxLogNull quiet;
    const wxULongLong size = wxFileName::GetSize(folder + name);
    // A missing file gives wxInvalidSize. The limit is 16 * 1048576 = 16777216 bytes, and a file
    // of exactly that size still passes.
    if (size == wxInvalidSize || size == 0 || size > static_cast<wxULongLong>(kMaxDataFileBytes))
        return false;
    // The manager is const here: this asks whether a node could be made and adds none.
    return devices.CanAddNodeFromPresetFile(folder + name, kSnapshotDevicePart);
}

// The devices listed under `parent`, whose data files lie in `folder`.
bool DeviceFilesLoad(const CDeviceManager& devices, const wxXmlNode* parent, const wxString& folder)
{
    // Stops at the first file that fails. Elements with other names are passed over, and an empty
    // list passes.
    for (const wxXmlNode* e = parent->GetChildren(); e; e = e->GetNext())
        if (e->GetType() == wxXML_ELEMENT_NODE && e->GetName() == "DeviceNode" &&
            !DeviceFileLoads(devices, folder, e->GetAttribute("DataFileName")))
            return false;
    return true;
}

// An array has a folder of its own inside the data folder: with DirName x under /d/a/, its data
// file and those of its devices are looked for in /d/a/x/.
bool ArrayFilesLoad(const CDeviceManager& devices, const wxXmlNode* array, const wxString& folder)
{
    const wxString dir = array->GetAttribute("DirName");
    const wxString dataFile = array->GetAttribute("DataFileName");
    if (!sonvia::IsPlainFileName(dir) || !sonvia::IsPlainFileName(dataFile))
        return false;
    const wxString arrayFolder = sonvia::WithSeparator(folder + dir);
    wxLogNull quiet;
    wxFFileInputStream in(arrayFolder + dataFile);
    CArrayDeviceData data;
    // The order matters: the stream is tested before it is read, and Load returns 0 for success.
    // The data are read into a local object and dropped, so no array is created by the check.
    return in.IsOk() && data.Load(in) == 0 && DeviceFilesLoad(devices, array, arrayFolder);
}

// Reads the snapshot document into `doc` and checks it and its data files with the readers
// that will load them: empty when it can be loaded, else what the user is told.
wxString CheckSnapshot(const CDeviceManager& devices, const wxString& chosen, wxXmlDocument& doc)
{
    // Only Ok goes on to the code below, which uses the root without a null test.
    switch (sonvia::LoadCheckedXml(chosen, sonvia::kDocumentXmlLimits, doc)) {
    case sonvia::XmlRead::Ok:
        break;
    case sonvia::XmlRead::Unreadable:
        return wxString::Format(_("The file \"%s\" cannot be read."), chosen);
    case sonvia::XmlRead::Refused:
    case sonvia::XmlRead::Malformed:
        return _("Unknown file format.");
    }
    const wxXmlNode* root = doc.GetRoot();
    if (root->GetName() != "SnapshotQZ")
        return _("Unknown file format.");
    // The settings element is required; the array and device lists are not, so a snapshot of an
    // empty workspace passes.
    bool settings = false;
    const wxString folder = DataFolderOf(chosen);
    for (const wxXmlNode* e = root->GetChildren(); e; e = e->GetNext()) {
        if (e->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (e->GetName() == "SettingsQz") {
            settings = true;
        } else if (e->GetName() == "ArratListQZ") {
            // The tag names are compared exactly as spelt here. A list under another name would be
            // skipped without a check, so they must stay in step with the code that writes and
            // loads them.
            for (const wxXmlNode* a = e->GetChildren(); a; a = a->GetNext())
                if (a->GetType() == wxXML_ELEMENT_NODE && a->GetName() == "ArrayQZ" &&
                    !ArrayFilesLoad(devices, a, folder))
                    return _("Error on data files! Array data file missing or data corrupted.");
        } else if (e->GetName() == "DeviceListNoArray" && !DeviceFilesLoad(devices, e, folder)) {
            return _("Error on data files! Device data file missing or data corrupted.");
        }
    }
    return settings ? wxString() : _("Unknown file format.");
}

} // namespace

// An empty result means that the user cancelled. When m_fileChooser is set it answers in place of
// the dialog, under the same rule.
wxString MainFrame::ChooseFile(const wxString& message, const wxString& defaultFile, const wxString& wildcard,
                               long style)
{
    if (m_fileChooser)
        return m_fileChooser(message, defaultFile, wildcard, style);
    wxFileDialog dialog(this, message, wxEmptyString, defaultFile, wildcard, style, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

void MainFrame::SaveSnapshot()
{
    // A running dump may still be changing the device data that would be saved.
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_("Error: pending operation running!"), _("Snapshot"), wxOK | wxICON_WARNING);
        return;
    }
    const wxString chosen =
        ChooseFile(_("Save snapshot data"), "SnaphotQz.sph", "*.sph", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (chosen.empty())
        return;
    wxFileName file(chosen);
    // Without an extension the document and its data folder would have one name.
    if (!file.HasExt())
        file.SetExt("sph");
    // For a choice of /d/a the extension makes the document /d/a.sph, and the data folder is /d/a.
    // An extension the user typed is kept.
    const wxString name = file.GetName();
    const wxString dir = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString dataFolder = dir + name;
    const wxString document = file.GetFullPath();

    // A folder of that name without its snapshot document beside it is someone else's.
    if (wxFileName::DirExists(dataFolder) && !wxFileName::FileExists(document)) {
        ShowMessage(wxString::Format(_("The folder \"%s\" holds other data: the snapshot is not saved.\nChoose "
                                       "another name."),
                                     dataFolder),
                    _("Snapshot"), wxOK | wxICON_ERROR);
        return;
    }

    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "SnapshotQZ");
    root->AddAttribute("DirName", name);
    wxXmlDocument doc;
    // The document now owns the root and deletes it with all its children, so no return below has
    // to free it.
    doc.SetRoot(root);
    m_settings.WriteSnapshotNode(root);
    if (m_canvas != nullptr)
        m_canvas->SaveCanvasSettings(root);

    // The temporary names lie beside the final ones, so the renames stay within one file system
    // and the old snapshot is untouched until everything is written.
    const wxString newFolder = dataFolder + ".sph-new";
    const wxString newDocument = document + ".new";
    bool ok = false;
    {
        // A failure is told once, by the box below.
        wxLogNull quiet;
        // Mkdir fails on a folder that exists, so one left by an interrupted save is removed
        // first.
        RemoveFolder(newFolder);
        ok = wxFileName::Mkdir(newFolder, 0777);
        const wxString folder = newFolder + wxFileName::GetPathSeparator();
        // From here each step runs only if all before it worked. The arrays and devices are saved
        // first because they are handed the root, and the document must be written after the tree
        // is complete.
        ok = ok && m_arrayManager.SaveArrays(root, folder);
        ok = ok && m_deviceManager.SaveDeviceList(root, folder);
        ok = ok && sonvia::SaveSafeXml(doc, newDocument, 2);
        ok = ok && sonvia::ReplaceSnapshot(newFolder, newDocument, dataFolder, document);
        if (!ok) {
            // ReplaceSnapshot leaves the temporary names to its caller. Either may be gone or
            // never made by now, which does no harm here.
            RemoveFolder(newFolder);
            wxRemoveFile(newDocument);
        }
    }
    if (!ok)
        ShowMessage(_("Preset File can't be saved!"), _("Preset File interface"), wxOK | wxICON_ERROR);
}

void MainFrame::LoadSnapshot()
{
    if (m_mode != sonvia::kModeSetup) {
        ShowMessage(_("Snapshot can be loaded only in SETUP mode!"), _("Snapshot"), wxOK | wxICON_WARNING);
        return;
    }
    if (m_netManager.IsDumpRunning()) {
        ShowMessage(_("Error: pending operation running!"), _("Snapshot"), wxOK | wxICON_WARNING);
        return;
    }
    // Taken before ReadSnapshotFile reads the snapshot's settings into m_settings, so the load
    // uses the value in force when the user asked for it.
    const bool sync = m_settings.m_syncMaster != 0;
    ShapeList shapes;
    m_diagramManager.GetShapes(nullptr, shapes);
    const bool workspace = !shapes.empty();
    // Stays empty when there are no shapes and the program is off line: nothing would be lost or
    // interrupted, so nothing is asked.
    wxString question;
    if (workspace && m_online)
        question = _("Warning:\nto load a snapshot, SONVIA must go automatically OFFLINE, clear the workspace and then, "
                     "after recalling the snapshot, go ONLINE again.\nDo you confirm to load the snapshot?");
    else if (workspace)
        question = _("Warning:\nto load a snapshot, SONVIA must clear the workspace.\nDo you confirm to load the "
                     "snapshot?");
    else if (m_online)
        question = _("Warning:\nto load a snapshot, SONVIA must go automatically OFFLINE, after recalling the "
                     "snapshot, go ONLINE again.\nDo you confirm to load the snapshot?");
    if (!question.empty()) {
        wxMessageDialog dialog(this, question, _("Snapshot"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
        if (dialog.ShowModal() != wxID_YES)
            return;
    }

    // The document and its data files are read and checked before the workspace is touched:
    // a cancel, or a snapshot that cannot be read whole, leaves the workspace, its arrays and
    // the network as they were.
    const wxString chosen = ChooseFile(_("Snaphot."), wxEmptyString, "Snapshot Files (*.sph)|*.sph|All Files|*.*",
                                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chosen.empty())
        return;
    // Filled by the check and handed on to ReadSnapshotFile, so the document that was checked is
    // the one that is loaded.
    wxXmlDocument doc;
    const wxString problem = CheckSnapshot(m_deviceManager, chosen, doc);
    if (!problem.empty()) {
        ShowMessage(problem, _("Snapshot"), wxOK | wxICON_WARNING);
        return;
    }

    // From here on the workspace changes and there is no way back to the old one.
    CloseEditor();
    Pause(10, 10);
    // Kept because GoOffline clears m_online, and the end of the load needs to know whether to go
    // on line again.
    const bool wasOnline = m_online;
    if (m_online)
        GoOffline();
    UpdateMenus();
    UpdateToolbars();
    UpdateStatusBar();

    // Done after the network is closed, so that no device is erased while communication is open.
    EraseAllDevices();
    RemoveAllArrays();
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
    m_diagramManager.UpdateAll();

    ReadSnapshotFile(sync, chosen, doc);

    m_diagramManager.UpdateAll();
    if (m_canvas != nullptr) {
        m_canvas->Update();
        m_canvas->Refresh(true);
    }
    // Lets the redraw requested above happen before GoOnline puts up its modal progress box.
    Pause(500, 100);
    // The result is not needed: GoOnline reports a failure itself, and the updates below show
    // whichever state holds.
    if (wasOnline)
        GoOnline();
    UpdateMenus();
    UpdateToolbars();
    UpdateStatusBar();
}

// Loads in a fixed order: settings, mode, arrays, then the devices outside arrays. Each stage
// depends on the one before, so if the settings cannot be read nothing else is loaded, and if the
// arrays fail the device list is skipped.
void MainFrame::ReadSnapshotFile(bool sync, const wxString& chosen, const wxXmlDocument& doc)
{
    // Nothing chosen, or a file that cannot be read or parsed: nothing is loaded.
    if (chosen.empty() || doc.GetRoot() == nullptr)
        return;
    const wxFileName file(chosen);
    const wxString dir = file.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    const wxString dataFolder = dir + file.GetName() + wxFileName::GetPathSeparator();

    const wxXmlNode* root = doc.GetRoot();
    if (root->GetName() != "SnapshotQZ") {
        ShowMessage(_("Unknown file format."), _("Snapshot"), wxOK | wxICON_WARNING);
    } else if (m_settings.ReadSnapshotNode(root)) {
        ApplyMode();
        UpdateToolbars();
        UpdateStatusBar();
        if (m_arrayManager.LoadArrays(root, dataFolder))
            m_deviceManager.LoadDeviceList(root, dataFolder, sync);
    }
    // Runs after a failure too, so the diagram shows whatever was loaded up to that point.
    m_diagramManager.UpdateAll();
    if (m_canvas != nullptr)
        m_canvas->Refresh(true);
}
