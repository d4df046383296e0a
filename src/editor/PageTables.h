#pragma once

#include <wx/string.h>

// Which pages an editor notebook shows: for each section (0 Setup, 1 Editor, 2 Live, the
// main window's mode) the class name and tab title of the page in each of 16 slots. An
// empty name is "no page"; the first empty slot ends a section. Any section or slot
// outside the tables gives the empty string.
namespace sonvia {

inline constexpr int kEditorSections = 3;
inline constexpr int kPageSlots = 16;

// Loudspeaker notebook: subwoofer tables for subwoofer cabinets, satellite tables for
// every other type; access level 0, or a clear advanced flag, gives the short tables;
// a level outside 0..3 gives no page.
wxString BrisaPageClassName(int type, int section, int slot, int level, int advanced);
wxString BrisaPageTitle(int type, int section, int slot);

// Array notebook: one page per section, at access levels 0..3.
wxString ArrayPageClassName(int section, int slot, int level);
wxString ArrayPageTitle(int section, int slot);

// The head of the editor caption: "---Setup---  ", "---Editor---  ", "---Live---  ".
wxString SectionLabel(int section);

} // namespace sonvia
