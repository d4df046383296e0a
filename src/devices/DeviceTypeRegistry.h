#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include <wx/string.h>

// One device type: its code, whether the program accepts it, its model name and the
// classes created by name for a device of the type (an empty name creates nothing).
struct DeviceTypeEntry {
    int32_t code = -1;
    bool enabled = false;
    wxString modelName;
    wxString dataClassName;
    wxString printClassName;
    wxString shapeClassName;
    wxString editorClassName;
};

// The program's 33 known device types in table order.
inline constexpr int kDeviceTypeRowCount = 33;
const std::array<DeviceTypeEntry, kDeviceTypeRowCount>& DeviceTypeRegistry();

// The registry indexed by type code. A code outside 0..511 never indexes the slots:
// the accessors answer it as an empty, disabled slot.
class DeviceTypeTable {
public:
    static constexpr int kSize = 512;

    // Puts every registry row, in table order, into the slot named by its code (enabled
    // also while a sonvia::EnabledTypeRows of this process enables it).
    void LoadRegistry();

    wxString GetTypeName(int code) const { return Entry(code).modelName; }
    wxString GetDataClassName(int code) const { return Entry(code).dataClassName; }
    wxString GetPrintClassName(int code) const { return Entry(code).printClassName; }
    wxString GetShapeClassName(int code) const { return Entry(code).shapeClassName; }
    wxString GetEditorClassName(int code) const { return Entry(code).editorClassName; }
    bool IsEnabled(int code) const { return Entry(code).enabled; }

    // Code of the first slot (0 to 511) whose model name equals name exactly; -1 if none.
    int FindTypeByName(const wxString& name) const;

    const DeviceTypeEntry& Entry(int code) const;

private:
    std::array<DeviceTypeEntry, kSize> m_slots;
};

namespace sonvia {

// The order in which the demo-device dialog offers the registry's types.
inline constexpr std::array<int, kDeviceTypeRowCount> kDemoTypeOrder = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  32, 34, 40, 35, 33, 36, 38,
    39, 41, 11, 37, 10, 45, 42, 43, 56, 64, 65, 66, 70, 71, 72, 260};

// The codes of kDemoTypeOrder whose slot is enabled, in that order.
std::vector<int> DemoTypeCodes(const DeviceTypeTable& table);

// For tests that drive a family whose row is disabled: while the object lives, tables
// loaded in this process carry the rows of the codes enabled, so their devices are taken
// from the network and offered for demo devices. Tables loaded before, and the registry's
// rows, keep their flags; the program itself never enables a row. Codes without a row
// are ignored; objects may nest.
class EnabledTypeRows {
public:
    explicit EnabledTypeRows(std::initializer_list<int> codes);
    ~EnabledTypeRows();
    EnabledTypeRows(const EnabledTypeRows&) = delete;
    EnabledTypeRows& operator=(const EnabledTypeRows&) = delete;

private:
    // Row indices.
    std::vector<int> m_rows;
};

} // namespace sonvia
