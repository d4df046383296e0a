#include "editor/PageTables.h"

#include <array>

#include "devices/DeviceTypes.h"

namespace sonvia {

namespace {

using PageTable = std::array<std::array<const char*, kPageSlots>, kEditorSections>;

constexpr PageTable kSatShort = {{
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel"},
    {"BrisasatMeterspanel"},
}};

constexpr PageTable kSatFull = {{
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel", "BrisasatDyneqpanel", "BrisasatOutLowpanel",
     "BrisasatOutHighpanel", "BrisasatGlobalpanel"},
    {"BrisasatMeterspanel"},
}};

constexpr PageTable kSubShort = {{
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel"},
    {"BrisasubMeterspanel"},
}};

constexpr PageTable kSubFull = {{
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel", "BrisasubDyneqpanel", "BrisasubOutLowpanel",
     "BrisasubGlobalpanel"},
    {"BrisasubMeterspanel"},
}};

constexpr PageTable kSatTitles = {{
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Out High", "Global"},
    {"Info"},
}};

constexpr PageTable kSubTitles = {{
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Global"},
    {"Info"},
}};

constexpr PageTable kArrayClasses = {{
    {"ArraySetuppanel"},
    {"ArrayMainpanel"},
    {"ArrayLivepanel"},
}};

constexpr PageTable kArrayTitles = {{
    {"Setup"},
    {"Edit"},
    {"Info"},
}};

constexpr std::array<const char*, kEditorSections> kSectionLabels = {"---Setup---  ", "---Editor---  ",
                                                                       "---Live---  "};

wxString Entry(const PageTable& table, int section, int slot)
{
    if (section < 0 || section >= kEditorSections || slot < 0 || slot >= kPageSlots)
        return wxString();
    const char* text = table[section][slot];
    return text ? wxString(text) : wxString();
}

bool IsSubwoofer(int type)
{
    return GetCabinetKind(type) == CabinetKind::Subwoofer;
}

bool IsAccessLevel(int level)
{
    return level >= 0 && level <= 3;
}

} // namespace

wxString BrisaPageClassName(int type, int section, int slot, int level, int advanced)
{
    if (!IsAccessLevel(level))
        return wxString();
    const bool full = level >= 1 && advanced != 0;
    if (IsSubwoofer(type))
        return Entry(full ? kSubFull : kSubShort, section, slot);
    return Entry(full ? kSatFull : kSatShort, section, slot);
}

wxString BrisaPageTitle(int type, int section, int slot)
{
    return Entry(IsSubwoofer(type) ? kSubTitles : kSatTitles, section, slot);
}

wxString ArrayPageClassName(int section, int slot, int level)
{
    if (!IsAccessLevel(level))
        return wxString();
    return Entry(kArrayClasses, section, slot);
}

wxString ArrayPageTitle(int section, int slot)
{
    return Entry(kArrayTitles, section, slot);
}

wxString SectionLabel(int section)
{
    if (section < 0 || section >= kEditorSections)
        return wxString();
    return kSectionLabels[section];
}

} // namespace sonvia
