#pragma once

#include <array>
#include <span>

#include <wx/string.h>

#include "editor/EditorRows.h"

// Which pages an editor notebook shows: for each section (0 Setup, 1 Editor, 2 Live, the
// main window's mode) the class name and tab title of the page in each of 16 slots. An
// empty name is "no page"; the first empty slot ends a section. Any section or slot
// outside the tables gives the empty string.
namespace sonvia {

inline constexpr int kEditorSections = 3;
inline constexpr int kPageSlots = 16;

using PageNames = std::array<std::array<const char*, kPageSlots>, kEditorSections>;

// Which device types a row holds for, by their cabinet.
enum class TypeRule { Any, Subwoofer, NotSubwoofer };
bool TypeRuleHolds(TypeRule rule, int type);

// Which access options a class table holds for: `Full` at levels 1 to 3 with the advanced
// flag, `Short` otherwise; no table holds outside levels 0 to 3.
enum class DetailRule { Any, Short, Full };

struct PageClassRow {
    TypeRule types;
    DetailRule detail;
    const PageNames* classes;
};

struct PageTitleRow {
    TypeRule types;
    const PageNames* titles;
};

// One family's tables: the first row that holds for the type (and the options) gives the
// class name or title.
struct FamilyPageTables {
    std::span<const PageClassRow> classes;
    std::span<const PageTitleRow> titles;
};

wxString PageClassName(const FamilyPageTables& tables, int type, int section, int slot, int level, int advanced);
wxString PageTitle(const FamilyPageTables& tables, int type, int section, int slot);

// The device families' tables are their EditorRows<family>::pages. The loudspeakers':
// subwoofer tables for subwoofer cabinets, satellite tables for every other type; access
// level 0, or a clear advanced flag, gives the short tables.
// Array notebook: one page per section, at access levels 0..3.
extern const FamilyPageTables kArrayPageTables;

wxString BrisaPageClassName(int type, int section, int slot, int level, int advanced);
wxString BrisaPageTitle(int type, int section, int slot);
wxString ArrayPageClassName(int section, int slot, int level);
wxString ArrayPageTitle(int section, int slot);

// The head of the editor caption: "---Setup---  ", "---Editor---  ", "---Live---  ".
wxString SectionLabel(int section);

} // namespace sonvia
