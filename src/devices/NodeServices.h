#pragma once

class CDeviceData;

namespace sonvia {

class ShellServices;

// What device data uses of a device node. The node implements it; tests fake it.
class NodeServices {
public:
    virtual ~NodeServices() = default;

    virtual int GetNickname() const = 0;
    virtual int GetTypeCode() const = 0;
    virtual bool IsBootLoader() const = 0;
    // The node's own record of its group number (shown with the node).
    virtual void SetGroup(int group) = 0;
    // The live device data (not the uploaded copy); null before it is created.
    virtual CDeviceData* GetLiveData() = 0;
    // The main window the node belongs to.
    virtual ShellServices& GetShell() = 0;
};

} // namespace sonvia
