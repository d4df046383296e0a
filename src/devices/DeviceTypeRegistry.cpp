/*
 * Keeps the constant list of known device types and turns it into tables that can be looked up by
 * type code. The rows are converted once into the shared registry, and LoadRegistry copies them
 * from there into a table's slots. A per-row counter, raised and lowered by EnabledTypeRows
 * objects, can switch a row on at the moment a table is loaded. Such an object must therefore
 * exist before LoadRegistry runs, and a table already loaded does not follow later changes.
 */
#include "devices/DeviceTypeRegistry.h"

#include <atomic>

namespace {

struct Row {
    int32_t code;
    bool enabled;
    const char* model;
    const char* data;
    const char* print;
    const char* shape;
    const char* editor;
};

constexpr const char* kMizo = "CMizoDeviceData";
constexpr const char* kBrisa = "CBrisaDeviceData";
constexpr const char* kLm = "CLmDeviceData";
constexpr const char* kRuvo = "CRuvoDeviceData";
constexpr const char* kCorePrint = "CoreDataPrint";
constexpr const char* kBrisaEditor = "CBrisaEditorNotebook";

// Row order is not code order: code 11 sits at index 21, after 41. The counters below and the
// registry use the same indices, so a row added here also needs kDeviceTypeRowCount raised and its
// code placed in kDemoTypeOrder.
constexpr Row kRows[kDeviceTypeRowCount] = {
    {0, false, "Mizo 5", kMizo, kCorePrint, "CMizoShape", ""},
    {1, false, "Mizo 8", kMizo, kCorePrint, "CMizoShape", ""},
    {2, false, "Mizo 10", kMizo, kCorePrint, "CMizoShape", ""},
    {3, false, "Mizo 12", kMizo, kCorePrint, "CMizoShape", ""},
    {4, false, "Mizo 15", kMizo, kCorePrint, "CMizoShape", ""},
    {5, false, "NotUsed", kMizo, kCorePrint, "CMizoShape", ""},
    {6, false, "NotUsed", kMizo, kCorePrint, "CMizoShape", ""},
    {7, false, "Mizo 12S", kMizo, kCorePrint, "CMizoShape", ""},
    {8, false, "Mizo 15S", kMizo, kCorePrint, "CMizoShape", ""},
    {9, false, "Mizo 18S", kMizo, kCorePrint, "CMizoShape", ""},
    {10, true, "Brisa 12M", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {32, true, "Brisa 8", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {33, true, "Brisa 15S", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {34, true, "Brisa 10", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {35, true, "Brisa 18S", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {36, true, "Brisa 18SP", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {37, true, "Brisa 12", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {38, true, "Brisa 21SP", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {39, true, "Brisa 21S", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {40, true, "Brisa 15", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {41, true, "Brisa 12S", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {11, true, "Brisa 28S", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {42, false, "Brisa 6", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {43, false, "Brisa 5", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {56, false, "Brisa 8C", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {45, true, "Brisa 12C", kBrisa, kCorePrint, "CBrisaShape", kBrisaEditor},
    {64, false, "Lm 24", kLm, "LmDataPrint", "CLmShape", ""},
    {65, false, "Lmx 26", kLm, "LmDataPrint", "CLmShape", "CLmxEditorNotebook"},
    {66, false, "NotUsed", kLm, "LmDataPrint", "CLmShape", ""},
    {70, false, "Ruvo 2", kRuvo, "RuvoDataPrint", "CRuvoShape", "CRuvo2EditorNotebook"},
    {71, false, "Ruvo 4", kRuvo, "RuvoDataPrint", "CRuvoShape", "CRuvo4EditorNotebook"},
    {72, false, "Ruvo 4D", kRuvo, "RuvoDataPrint", "CRuvoShape", "CRuvo4EditorNotebook"},
    {260, false, "Group Control", "", "", "CArrayShape", "CArrayEditorNotebook"},
};

// How many sonvia::EnabledTypeRows enable each row, by row index.
std::array<std::atomic<int>, kDeviceTypeRowCount> g_enabledForProcess{};

int RowIndex(int code)
{
    for (int i = 0; i < kDeviceTypeRowCount; ++i) {
        if (kRows[i].code == code)
            return i;
    }
    return -1;
}

} // namespace

const std::array<DeviceTypeEntry, kDeviceTypeRowCount>& DeviceTypeRegistry()
{
    // Built on the first call and constant afterwards; the language makes this initialisation
    // happen once even if several threads arrive together.
    static const std::array<DeviceTypeEntry, kDeviceTypeRowCount> rows = [] {
        std::array<DeviceTypeEntry, kDeviceTypeRowCount> r;
        for (int i = 0; i < kDeviceTypeRowCount; ++i) {
            const Row& s = kRows[i];
            r[i] = DeviceTypeEntry{s.code, s.enabled, s.model, s.data, s.print, s.shape, s.editor};
        }
        return r;
    }();
    return rows;
}

void DeviceTypeTable::LoadRegistry()
{
    const auto& rows = DeviceTypeRegistry();
    for (size_t i = 0; i < rows.size(); ++i) {
        const DeviceTypeEntry& row = rows[i];
        // Guards the array access below; the largest code in the rows is 260, well inside the 512
        // slots.
        if (row.code < 0 || row.code >= kSize)
            continue;
        // The whole entry is overwritten, which also resets the enabled flag to the registry's
        // value. Loading again after the last EnabledTypeRows for a row has gone therefore
        // switches that row off again.
        m_slots[row.code] = row;
        if (g_enabledForProcess[i].load() > 0)
            m_slots[row.code].enabled = true;
    }
}

const DeviceTypeEntry& DeviceTypeTable::Entry(int code) const
{
    // Lives for the whole program, so the reference returned for a code out of range stays valid.
    static const DeviceTypeEntry noEntry;
    if (code < 0 || code >= kSize)
        return noEntry;
    return m_slots[code];
}

int DeviceTypeTable::FindTypeByName(const wxString& name) const
{
    // Slots are searched by ascending code, so a shared name gives the lowest one: "NotUsed"
    // yields 5, not 6 or 66. An empty name matches an unfilled slot, whose code is -1, the same
    // answer as no match.
    for (const DeviceTypeEntry& slot : m_slots) {
        if (slot.modelName == name)
            return slot.code;
    }
    return -1;
}

namespace sonvia {

std::vector<int> DemoTypeCodes(const DeviceTypeTable& table)
{
    std::vector<int> codes;
    for (int code : kDemoTypeOrder) {
        // With the flags as the rows give them, the result starts 32, 34, 40 and ends 10, 45.
        if (table.IsEnabled(code))
            codes.push_back(code);
    }
    return codes;
}

EnabledTypeRows::EnabledTypeRows(std::initializer_list<int> codes)
{
    for (int code : codes) {
        const int row = RowIndex(code);
        if (row < 0)
            continue;
        ++g_enabledForProcess[static_cast<size_t>(row)];
        // A code listed twice is counted twice and remembered twice, so the destructor takes back
        // exactly what was added.
        m_rows.push_back(row);
    }
}

EnabledTypeRows::~EnabledTypeRows()
{
    for (int row : m_rows)
        --g_enabledForProcess[static_cast<size_t>(row)];
}

} // namespace sonvia
