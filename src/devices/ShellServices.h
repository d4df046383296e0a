#pragma once

class DeviceTypeTable;

namespace sonvia {

class EditorServices;
class NetworkServices;

// What device data and nodes read of the main window. The main window implements it;
// tests fake it.
class ShellServices {
public:
    virtual ~ShellServices() = default;

    virtual bool IsOnline() const = 0;
    // Access level of the options (the amplifier picks its factory set by it).
    virtual int GetAccessLevel() const = 0;
    // The program's vendor index, compared with bits 5-7 of a heartbeat's flags.
    virtual int GetVendorIndex() const = 0;
    // The 512-slot table indexed by type code; null before start-up has filled it.
    virtual const DeviceTypeTable* GetDeviceTypeTable() const = 0;
    virtual NetworkServices& GetNetwork() = 0;
    virtual EditorServices& GetEditor() = 0;
};

} // namespace sonvia
