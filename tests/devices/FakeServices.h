/*
 * Lets device code run in tests without a window or a bus. FakeShell hands out the fake network
 * and editor, and the network hands out the dump controller and the nodes. They share the one call
 * log that the shell owns, which keeps the order across services. Queries are not logged: they
 * answer from public fields that a test sets before it passes the shell to the code under test.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "devices/DumpServices.h"
#include "devices/EditorServices.h"
#include "devices/NetworkServices.h"
#include "devices/NodeServices.h"
#include "devices/ShellServices.h"

namespace sonvia::test {

// Recording stand-ins for the main window, the network manager, the dump controller and
// the nodes. Every call is appended to `calls` of the shell, in order, so a test can
// check what went to the network and when.
struct Call {
    // Holds the method name without its service, so DownloadConfig looks the same whether it came
    // through the network or the dump controller.
    std::string op;
    int nickname = 0;
    std::vector<int> args;
    // Holds a copy of the bytes, because the spans passed in do not own their buffers and may be
    // gone when the test looks.
    std::vector<uint8_t> data;
};

class FakeShell;

class FakeDump : public DumpServices {
public:
    explicit FakeDump(std::vector<Call>& calls) : m_calls(calls) {}
    void DownloadConfig(int nickname, std::span<const uint8_t> record) override
    {
        m_calls.push_back({"DownloadConfig", nickname, {}, {record.begin(), record.end()}});
    }
    void RequestConfigUpload(int nickname) override { m_calls.push_back({"RequestConfigUpload", nickname, {}, {}}); }
    void RequestPresetUpload(int nickname, int size) override
    {
        m_calls.push_back({"RequestPresetUpload", nickname, {size}, {}});
    }
    void RequestNameListUpload(int nickname, int size) override
    {
        m_calls.push_back({"RequestNameListUpload", nickname, {size}, {}});
    }
    void RequestFactoryNameListUpload(int nickname) override
    {
        m_calls.push_back({"RequestFactoryNameListUpload", nickname, {}, {}});
    }
    void RequestUtilityUpload(int nickname, int size) override
    {
        m_calls.push_back({"RequestUtilityUpload", nickname, {size}, {}});
    }

private:
    std::vector<Call>& m_calls;
};

class FakeNode : public NodeServices {
public:
    FakeNode(ShellServices& shell, std::vector<Call>& calls, int nick, CDeviceData* liveData = nullptr)
        : nickname(nick), live(liveData), m_shell(shell), m_calls(calls)
    {
    }
    int GetNickname() const override { return nickname; }
    int GetTypeCode() const override { return typeCode; }
    bool IsBootLoader() const override { return bootLoader; }
    void SetGroup(int g) override { group = g; }
    CDeviceData* GetLiveData() override { return live; }
    ShellServices& GetShell() override { return m_shell; }

    int nickname;
    int typeCode = 0;
    // SetGroup is not logged; a test reads this field, where -1 means no group has been set yet.
    int group = -1;
    bool bootLoader = false;
    // Not owned, and null unless the test supplies device data.
    CDeviceData* live;

private:
    ShellServices& m_shell;
    std::vector<Call>& m_calls;
};

class FakeNetwork : public NetworkServices {
public:
    // The dump member is built from the parameter, not from m_calls, which is declared later and
    // not yet bound at that point.
    explicit FakeNetwork(std::vector<Call>& calls) : dump(calls), m_calls(calls) {}
    void WriteParameter(int nickname, int pageHigh, int pageLow, int reg, int32_t value, int bytes) override
    {
        m_calls.push_back({"WriteParameter", nickname, {pageHigh, pageLow, reg, value, bytes}, {}});
    }
    void DownloadSingleSetup(int nickname, std::span<const uint8_t> record, std::span<const uint8_t> image,
                             int imageSize) override
    {
        // The image size is logged as passed, without comparing it to the span. The record length
        // comes second and marks where the image starts in data: with a 4-byte record, the image
        // begins at data[4].
        Call c{"DownloadSingleSetup", nickname, {imageSize, static_cast<int>(record.size())}, {}};
        c.data.assign(record.begin(), record.end());
        c.data.insert(c.data.end(), image.begin(), image.end());
        m_calls.push_back(std::move(c));
    }
    void DownloadConfig(int nickname, std::span<const uint8_t> record) override
    {
        m_calls.push_back({"DownloadConfig", nickname, {}, {record.begin(), record.end()}});
    }
    NodeServices* FindNode(int nickname) override
    {
        // Uses find because operator[] would add a null entry for an unknown nickname.
        auto it = nodes.find(nickname);
        return it == nodes.end() ? nullptr : it->second;
    }
    DumpServices& GetDump() override { return dump; }

    FakeDump dump;
    std::map<int, NodeServices*> nodes;

private:
    std::vector<Call>& m_calls;
};

class FakeEditor : public EditorServices {
public:
    explicit FakeEditor(std::vector<Call>& calls) : m_calls(calls) {}
    void RefreshEditorIfShown(int nick, int pageHigh, int pageLow, int reg, int reason) override
    {
        m_calls.push_back({"RefreshEditorIfShown", nick, {pageHigh, pageLow, reg, reason}, {}});
    }

private:
    std::vector<Call>& m_calls;
};

class FakeShell : public ShellServices {
public:
    // Both fakes keep a reference to this object's log, so the shell must stay where it was built.
    FakeShell() : network(calls), editor(calls) {}
    bool IsOnline() const override { return online; }
    int GetAccessLevel() const override { return accessLevel; }
    int GetVendorIndex() const override { return vendorIndex; }
    const DeviceTypeTable* GetDeviceTypeTable() const override { return typeTable; }
    NetworkServices& GetNetwork() override { return network; }
    EditorServices& GetEditor() override { return editor; }

    // A node registered with the fake network under its nickname.
    FakeNode& AddNode(int nickname, CDeviceData* live = nullptr)
    {
        // Each node is allocated separately, so the returned reference and the network's pointer
        // survive growth of the vector.
        m_nodes.push_back(std::make_unique<FakeNode>(*this, calls, nickname, live));
        // Adding a nickname again redirects lookups to the new node, while the earlier one stays
        // alive for references already handed out.
        network.nodes[nickname] = m_nodes.back().get();
        return *m_nodes.back();
    }

    std::vector<Call> calls;
    bool online = true;
    int accessLevel = 0;
    int vendorIndex = 0;
    // Null until a test that needs device types points it at a table, which must outlive its use
    // here.
    const DeviceTypeTable* typeTable = nullptr;
    FakeNetwork network;
    FakeEditor editor;

private:
    std::vector<std::unique_ptr<FakeNode>> m_nodes;
};

} // namespace sonvia::test
