#pragma once

#include <functional>

#include <wx/string.h>

class wxMenu;
class wxWindow;
class wxXmlDocument;

// What the EQ sections share for their presets: the clipboard in two forms, the file
// dialogs and the error boxes.
namespace sonvia {

class MainWindow;

// The pop-up menu's commands.
inline constexpr int kMenuCopy = 5032;
inline constexpr int kMenuPaste = 5033;
inline constexpr int kMenuSave = 5003;
inline constexpr int kMenuLoad = 5000;

// The document as text: indentation 2, UTF-8 declared.
wxString PresetDocumentText(const wxXmlDocument& doc);
bool ParsePresetText(const wxString& text, wxXmlDocument& doc);

// Puts the text on the clipboard under the section's own format (its characters in
// Windows-1252, one byte each) and as plain text. Nothing when the clipboard does not open.
void CopyPresetText(const wxString& format, const wxString& text);
// The clipboard's plain text, only when it offers the format.
bool PastePresetText(const wxString& format, wxString& text);
// Whether the clipboard holds a text of the format.
bool ClipboardOffers(const wxString& format);

// A preset file dialog in the documents folder for "*.<ext>" in either case; a saved name
// without the extension gets it. Empty when cancelled.
wxString AskPresetFile(wxWindow* parent, const wxString& caption, const wxString& ext, bool save);
// Tests answer the file dialogs here: the answer (empty: cancelled) instead of the dialog.
// An empty function brings the dialogs back.
void SetPresetFileAnswer(std::function<wxString(const wxString& caption)> answer);

// An error box (error icon, OK) through the main window, a plain one without it.
void ShowPresetError(MainWindow* main, const wxString& text, const wxString& caption);

// The sections' menu at the mouse; load only when `canWrite`, paste only when also the
// clipboard holds a text of the section's own format.
void PopupPresetMenu(wxWindow& window, bool canWrite, const wxString& pasteFormat);
// Tests pick from the menu here instead of the pop-up: the answer sees the menu and returns
// the item chosen (wxID_NONE: none), which the window gets when the item is enabled. An
// empty function brings the pop-up back.
void SetPresetMenuAnswer(std::function<int(const wxMenu& menu)> answer);

} // namespace sonvia
