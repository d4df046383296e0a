/*
 * Carries EQ presets as text between a section, the clipboard and files, and shows the menu that
 * starts these moves. A copy is offered in two forms; a paste first looks for the section's own
 * format and then reads the plain text. Two stored answer functions are shared by the whole
 * program: while one is set, it stands in for the file dialog or the pop-up.
 */
#include "panels/eq/PresetExchange.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/stdpaths.h>
#include <wx/xml/xml.h>

#include "appstate/MainWindow.h"
#include "model/PresetXml.h"
#include "util/CodePage.h"

namespace sonvia {

namespace {

// A local static is made on first use, so it exists however early a caller asks. The reference
// lets the setter replace it.
std::function<wxString(const wxString&)>& FileAnswer()
{
    static std::function<wxString(const wxString&)> answer;
    return answer;
}

std::function<int(const wxMenu&)>& MenuAnswer()
{
    static std::function<int(const wxMenu&)> answer;
    return answer;
}

} // namespace

wxString PresetDocumentText(const wxXmlDocument& doc)
{
    return PresetXml::ToText(doc);
}

bool ParsePresetText(const wxString& text, wxXmlDocument& doc)
{
    return PresetXml::ParseText(text, doc);
}

void CopyPresetText(const wxString& format, const wxString& text)
{
    const std::string bytes = ToCp1252(text);
    auto* own = new wxCustomDataObject(wxDataFormat(format));
    own->SetData(bytes.size(), bytes.data());
    auto* composite = new wxDataObjectComposite;
    // The section's own format is marked as the preferred one. The composite owns both objects, so
    // deleting it frees them too.
    composite->Add(own, true);
    composite->Add(new wxTextDataObject(text));
    wxClipboardLocker lock;
    if (!lock) {
        delete composite;
        return;
    }
    // From here the clipboard owns the composite; it is deleted above only when the clipboard did
    // not open.
    wxTheClipboard->SetData(composite);
}

// On failure the caller's text is left as it was. Reading the plain form keeps characters that
// Windows-1252 cannot hold.
bool PastePresetText(const wxString& format, wxString& text)
{
    wxClipboardLocker lock;
    if (!lock || !wxTheClipboard->IsSupported(wxDataFormat(format)))
        return false;
    wxTextDataObject plain;
    if (!wxTheClipboard->GetData(plain))
        return false;
    text = plain.GetText();
    return true;
}

bool ClipboardOffers(const wxString& format)
{
    wxClipboardLocker lock;
    if (!lock)
        return false;
    return wxTheClipboard->IsSupported(wxDataFormat(format));
}

void SetPresetFileAnswer(std::function<wxString(const wxString&)> answer)
{
    FileAnswer() = std::move(answer);
}

wxString AskPresetFile(wxWindow* parent, const wxString& caption, const wxString& ext, bool save)
{
    wxString path;
    if (FileAnswer()) {
        path = FileAnswer()(caption);
    } else {
        // GTK matches patterns case-sensitively.
        const wxString wildcard = "*." + ext + ";*." + ext.Upper();
        wxFileDialog dialog(parent, caption, wxStandardPaths::Get().GetDocumentsDir(), wxString(), wildcard,
                            save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN, wxDefaultPosition,
                            wxDefaultSize, "filedlg");
        dialog.Centre();
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        path = dialog.GetPath();
    }
    // Applies to a stored answer as well as to the dialog. For "xml", "a.XML" stays and "a.txt"
    // becomes "a.txt.xml"; an empty path stays empty, so it still means cancelled.
    if (save && !path.empty() && wxFileName(path).GetExt().Lower() != ext.Lower())
        path += "." + ext;
    return path;
}

void ShowPresetError(MainWindow* main, const wxString& text, const wxString& caption)
{
    if (main)
        main->GetMessages().ShowMessage(text, caption, wxOK | wxICON_ERROR);
    else
        wxMessageBox(text, caption, wxOK | wxICON_ERROR);
}

void PopupPresetMenu(wxWindow& window, bool canWrite, const wxString& pasteFormat)
{
    wxMenu menu;
    menu.Append(kMenuCopy, "Copy to Clipboard");
    menu.Append(kMenuPaste, "Paste from Clipboard");
    menu.AppendSeparator();
    menu.Append(kMenuSave, "Save to File");
    menu.Append(kMenuLoad, "Load from File");
    // A paste of another section's text would do nothing.
    menu.Enable(kMenuPaste, canWrite && ClipboardOffers(pasteFormat));
    menu.Enable(kMenuLoad, canWrite);
    if (!MenuAnswer()) {
        window.PopupMenu(&menu);
        return;
    }
    const int chosen = MenuAnswer()(menu);
    // A disabled item is ignored, as it would be in the real menu.
    if (chosen == wxID_NONE || !menu.IsEnabled(chosen))
        return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(&window);
    // Sent as an ordinary menu event, so the window's handlers run just as after a click.
    window.ProcessWindowEvent(command);
}

void SetPresetMenuAnswer(std::function<int(const wxMenu&)> answer)
{
    MenuAnswer() = std::move(answer);
}

} // namespace sonvia
