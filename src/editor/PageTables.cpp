/*
 * Answers which page class and tab title belong in a slot of an editor section, from constant
 * tables instead of code per device. A lookup walks a family's rows in order, takes the first
 * whose rules hold for the type and, for classes, the access options, then reads the section and
 * slot from that row's table. Classes and titles are looked up separately and agree only by
 * position, so a page added, moved or removed must change in both tables. Nothing here keeps
 * state, and a failed lookup gives an empty string.
 */
#include "editor/PageTables.h"

#include "devices/DeviceTypes.h"

namespace sonvia {

namespace {

// The loudspeakers.

constexpr PageNames kBrisaSatShort = {{
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel"},
    {"BrisasatMeterspanel"},
}};

// The first three Editor slots match the short table, which lets one title table serve both. Slots
// not listed are null and read as empty names.
constexpr PageNames kBrisaSatFull = {{
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel", "BrisasatDyneqpanel", "BrisasatOutLowpanel",
     "BrisasatOutHighpanel", "BrisasatGlobalpanel"},
    {"BrisasatMeterspanel"},
}};

constexpr PageNames kBrisaSubShort = {{
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel"},
    {"BrisasubMeterspanel"},
}};

constexpr PageNames kBrisaSubFull = {{
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel", "BrisasubDyneqpanel", "BrisasubOutLowpanel",
     "BrisasubGlobalpanel"},
    {"BrisasubMeterspanel"},
}};

// Titles ignore the access options: Editor slot 3 gives "DEQ" even where the short class table has
// no page, so the class name decides whether a page exists.
constexpr PageNames kBrisaSatTitles = {{
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Out High", "Global"},
    {"Info"},
}};

constexpr PageNames kBrisaSubTitles = {{
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Global"},
    {"Info"},
}};

// The four rows exclude one another and cover each type and option pair, so their order does not
// matter here.
constexpr PageClassRow kBrisaClassRows[] = {
    {TypeRule::Subwoofer, DetailRule::Full, &kBrisaSubFull},
    {TypeRule::Subwoofer, DetailRule::Short, &kBrisaSubShort},
    {TypeRule::NotSubwoofer, DetailRule::Full, &kBrisaSatFull},
    {TypeRule::NotSubwoofer, DetailRule::Short, &kBrisaSatShort},
};

constexpr PageTitleRow kBrisaTitleRows[] = {
    {TypeRule::Subwoofer, &kBrisaSubTitles},
    {TypeRule::NotSubwoofer, &kBrisaSatTitles},
};

// The array.

constexpr PageNames kArrayClasses = {{
    {"ArraySetuppanel"},
    {"ArrayMainpanel"},
    {"ArrayLivepanel"},
}};

constexpr PageNames kArrayTitles = {{
    {"Setup"},
    {"Edit"},
    {"Info"},
}};

constexpr PageClassRow kArrayClassRows[] = {{TypeRule::Any, DetailRule::Any, &kArrayClasses}};
constexpr PageTitleRow kArrayTitleRows[] = {{TypeRule::Any, &kArrayTitles}};

constexpr std::array<const char*, kEditorSections> kSectionLabels = {"---Setup---  ", "---Editor---  ",
                                                                       "---Live---  "};

wxString Entry(const PageNames& table, int section, int slot)
{
    if (section < 0 || section >= kEditorSections || slot < 0 || slot >= kPageSlots)
        return wxString();
    const char* text = table[section][slot];
    return text ? wxString(text) : wxString();
}

// Level 2 with the flag set is full; level 0 with it set, or level 2 with it clear, is short.
bool DetailRuleHolds(DetailRule rule, int level, int advanced)
{
    const bool full = level >= 1 && advanced != 0;
    switch (rule) {
    case DetailRule::Short: return !full;
    case DetailRule::Full: return full;
    default: return true;
    }
}

bool IsAccessLevel(int level)
{
    return level >= 0 && level <= 3;
}

} // namespace

// The spans only point at the row arrays, which must therefore have static storage.
const FamilyPageTables EditorRows<family::Brisa>::pages{kBrisaClassRows, kBrisaTitleRows};
const FamilyPageTables kArrayPageTables{kArrayClassRows, kArrayTitleRows};

bool TypeRuleHolds(TypeRule rule, int type)
{
    const bool subwoofer = GetCabinetKind(type) == CabinetKind::Subwoofer;
    switch (rule) {
    case TypeRule::Subwoofer: return subwoofer;
    case TypeRule::NotSubwoofer: return !subwoofer;
    default: return true;
    }
}

wxString PageClassName(const FamilyPageTables& tables, int type, int section, int slot, int level, int advanced)
{
    if (!IsAccessLevel(level))
        return wxString();
    // The first matching row settles the answer, even when its slot is empty; later rows are not
    // tried as a fallback.
    for (const PageClassRow& row : tables.classes)
        if (TypeRuleHolds(row.types, type) && DetailRuleHolds(row.detail, level, advanced))
            return row.classes ? Entry(*row.classes, section, slot) : wxString();
    return wxString();
}

wxString PageTitle(const FamilyPageTables& tables, int type, int section, int slot)
{
    for (const PageTitleRow& row : tables.titles)
        if (TypeRuleHolds(row.types, type))
            return row.titles ? Entry(*row.titles, section, slot) : wxString();
    return wxString();
}

wxString BrisaPageClassName(int type, int section, int slot, int level, int advanced)
{
    return PageClassName(EditorRows<family::Brisa>::pages, type, section, slot, level, advanced);
}

wxString BrisaPageTitle(int type, int section, int slot)
{
    return PageTitle(EditorRows<family::Brisa>::pages, type, section, slot);
}

// Type 0 and a clear advanced flag are fillers, since the single array row accepts both; the level
// is still checked, so level 4 gives no page.
wxString ArrayPageClassName(int section, int slot, int level)
{
    return PageClassName(kArrayPageTables, 0, section, slot, level, 0);
}

wxString ArrayPageTitle(int section, int slot)
{
    return PageTitle(kArrayPageTables, 0, section, slot);
}

wxString SectionLabel(int section)
{
    if (section < 0 || section >= kEditorSections)
        return wxString();
    return kSectionLabels[section];
}

} // namespace sonvia
