/*
 * Runs the network manager, the node registry and device nodes in a test process without a bus,
 * windows or real time. Calls towards the main window end in the Recorder owned by FakeNetShell;
 * calls towards the bus end in the ControllerLog owned by FakeFactory, so a test checks either
 * side by comparing logs. NetFixture ties shell, registry and manager together and points the
 * shell's network at the real manager; a shell used alone answers with its own FakeNetwork. The
 * fakes hold references into these logs, so the shell and the factory must outlive whatever they
 * hand out. A test passes the factory to the manager before it opens communication.
 */
#pragma once

#include <wx/xml/xml.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <wx/string.h>

#include "devices/DeviceTypeRegistry.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/DeviceCommands.h"
#include "net/NetClock.h"
#include "net/NetControllers.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/NodeEditorRefresh.h"

namespace sonvia::test {

// Time stands still until a test or a pause moves it. Pauses can also really wait, for
// tests that need another process to get on meanwhile.
class ManualClock : public NetClock {
public:
    // Whole seconds, rounded down: after Pause(999) from the start value Now() still gives
    // 1000000, and one more millisecond makes it 1000001.
    int64_t Now() override { return m_ms / 1000; }
    void Pause(int milliseconds) override
    {
        // A zero or negative pause must not turn the clock back or reach the real sleep.
        if (milliseconds <= 0)
            return;
        // The fake time moves before the real sleep, so another thread that looks during the wait
        // sees the later time.
        m_ms += milliseconds;
        if (realPauses)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    // Drops any milliseconds gathered by pauses, while Advance keeps them. From 1000000500 ms,
    // Advance(2) gives 1000002500 and SetSeconds(1000002) gives 1000002000.
    void SetSeconds(int64_t seconds) { m_ms = seconds * 1000; }
    void Advance(int64_t seconds) { m_ms += seconds * 1000; }
    int64_t Milliseconds() const { return m_ms; }

    bool realPauses = false;

private:
    // In milliseconds, so Now() starts at 1000000 and a time stamp of 0 lies far in the past.
    int64_t m_ms = 1'000'000'000;
};

// Every call on the main window's side, in order.
struct Record {
    // The key that Of, Texts and HasText match exactly. The fakes choose it and it can differ from
    // the method's name: PulseProgress is filed as "Pulse".
    std::string op;
    wxString text;
    // The call's numbers in the order the fake lists them, with flags as 1 or 0; empty when a call
    // has none worth keeping.
    std::vector<int> args;
};

// One instance is shared by reference among the shell's fakes, so the order of calls across
// feedback, editor, shapes and network is kept in a single list.
class Recorder {
public:
    void Add(std::string op, wxString text = wxString(), std::vector<int> args = {})
    {
        records.push_back({std::move(op), std::move(text), std::move(args)});
    }
    // Returns copies in call order, so a result stays valid after Clear or further calls.
    std::vector<Record> Of(const std::string& op) const
    {
        std::vector<Record> found;
        for (const auto& r : records)
            if (r.op == op)
                found.push_back(r);
        return found;
    }
    // Gives one entry per matching record, even if its text is empty, so the size also counts the
    // calls.
    std::vector<wxString> Texts(const std::string& op) const
    {
        std::vector<wxString> texts;
        for (const auto& r : Of(op))
            texts.push_back(r.text);
        return texts;
    }
    bool HasText(const std::string& op, const wxString& text) const
    {
        const auto texts = Texts(op);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    void Clear() { records.clear(); }

    std::vector<Record> records;
};

// A shape of the fake canvas.
struct FakeShape {
    // Not owned; the relayout and deserialize calls read its nickname, so the node must still
    // exist then.
    CDeviceNode* node = nullptr;
    bool enabled = true;
    bool visible = true;
    // Cleared by RemoveShape, which leaves the object itself in place so that handles to it stay
    // usable.
    bool inDiagram = true;
    // A test sets this to make IsOnWorkspace answer false; no fake changes it.
    bool inArray = false;
};

class FakeFeedback : public UserFeedback {
public:
    explicit FakeFeedback(Recorder& r) : m_r(r) {}
    void PulseProgress(const wxString& text) override { m_r.Add("Pulse", text); }
    void EndProgress() override { m_r.Add("EndProgress"); }
    void ShowSyncProgress(int kind) override { m_r.Add("Sync", wxString(), {kind}); }
    void ShowLineArrayWarning() override { m_r.Add("LineArrayWarning"); }
    void ShowCommErrorWarning() override { m_r.Add("CommErrorWarning"); }
    // Goes to its own list instead of the recorder, so Recorder::Clear does not erase the history
    // of connection states.
    void ShowConnectionLost(bool lost) override { connectionLost.push_back(lost); }
    void WarnCorruptedData(CDeviceNode& node) override { m_r.Add("Corrupted", wxString(), {node.GetNickname()}); }
    // Records "caption|text" and answers 0 whatever the style, so code under test never waits for
    // a user.
    int ShowMessage(const wxString& text, const wxString& caption, long) override
    {
        m_r.Add("Message", caption + "|" + text);
        return 0;
    }
    void OpenModalProgress(const wxString& title, const wxString& message) override
    {
        m_r.Add("OpenProgress", title + "|" + message);
    }
    void UpdateModalProgress(const wxString& message) override { m_r.Add("UpdateProgress", message); }
    void CloseModalProgress() override { m_r.Add("CloseProgress"); }
    wxString AskSaveFile(const wxString& message, const wxString& proposedName, const wxString& wildcard) override
    {
        m_r.Add("AskSave", message + "|" + proposedName + "|" + wildcard);
        return savePath;
    }

    // What the save dialog answers; empty: cancelled.
    wxString savePath;
    // Each change of the connection state shown, in order (main thread only).
    std::vector<bool> connectionLost;

private:
    Recorder& m_r;
};

class FakeEditor : public EditorView {
public:
    explicit FakeEditor(Recorder& r) : m_r(r) {}
    void CloseEditor() override { m_r.Add("CloseEditor"); }
    void RefreshCaption() override { m_r.Add("RefreshCaption"); }
    // The page arrives as two numbers: a change of page 0x0002, register 12, shown for node 2, is
    // recorded as {2, 0, 2, 12}.
    void UpdatePages(int nickname, int channel, int block, int reg) override
    {
        m_r.Add("UpdatePages", wxString(), {nickname, channel, block, reg});
    }

private:
    Recorder& m_r;
};

// Owns plain FakeShape objects and passes their addresses around as NodeShape pointers. No
// NodeShape stands behind such a handle, so it may only be given back to these methods, never
// dereferenced.
class FakeShapes : public ShapeServices {
public:
    explicit FakeShapes(Recorder& r) : m_r(r) {}
    NodeShape* AddDeviceShape(CDeviceNode& node) override
    {
        // Recorded before the canCreate check, so a refused attempt counts as well.
        m_r.Add("AddShape", wxString(), {node.GetNickname()});
        if (!canCreate)
            return nullptr;
        shapes.push_back(std::make_unique<FakeShape>());
        shapes.back()->node = &node;
        // The handle is only returned; unlike GiveShape, this method does not set it in the node.
        return Handle(shapes.back().get());
    }
    void UpdateShapes() override { m_r.Add("UpdateShapes"); }
    void AlignShapeToGrid(NodeShape*) override {}
    void EnableShape(NodeShape* shape, bool enable) override { Get(shape)->enabled = enable; }
    void RelayoutFace(NodeShape* shape) override { m_r.Add("Relayout", wxString(), {Get(shape)->node->GetNickname()}); }
    void RemoveShape(NodeShape* shape) override
    {
        m_r.Add("RemoveShape");
        Get(shape)->inDiagram = false;
    }
    void SetShapeVisible(NodeShape* shape, bool visible) override { Get(shape)->visible = visible; }
    bool IsInDiagram(NodeShape* shape) override { return Get(shape)->inDiagram; }
    bool IsOnWorkspace(NodeShape* shape) override { return !Get(shape)->inArray; }
    void SerializeShape(NodeShape*, wxXmlNode* element) override
    {
        // The constructor hangs the new element into its parent, and the parent's tree then owns
        // and deletes it.
        new wxXmlNode(element, wxXML_ELEMENT_NODE, "shapeProperties");
    }
    void DeserializeShape(NodeShape* shape, const wxXmlNode* element, bool allProperties) override
    {
        // The text is the name of the first child element, or empty if there is none, which shows
        // which part of the file reached the shape.
        m_r.Add("Deserialize", element->GetChildren() ? element->GetChildren()->GetName() : wxString(),
                {Get(shape)->node->GetNickname(), allProperties ? 1 : 0});
    }

    // A shape of the fake canvas as the network holds it.
    static NodeShape* Handle(FakeShape* shape) { return reinterpret_cast<NodeShape*>(shape); }
    // Undoes Handle. There is no null check, so callers must pass a handle made by this class.
    static FakeShape* Get(NodeShape* shape) { return reinterpret_cast<FakeShape*>(shape); }
    // A shape for a node made by the test (a node loaded from a file or kept from a scan).
    NodeShape* GiveShape(CDeviceNode& node)
    {
        shapes.push_back(std::make_unique<FakeShape>());
        shapes.back()->node = &node;
        node.SetShape(Handle(shapes.back().get()));
        return node.GetShape();
    }

    // Affects AddDeviceShape only; GiveShape makes a shape regardless.
    bool canCreate = true;
    // Held by pointer because the handles are the shapes' addresses: these must not move when the
    // vector grows. Entries stay until the fake is destroyed, even after RemoveShape.
    std::vector<std::unique_ptr<FakeShape>> shapes;

private:
    Recorder& m_r;
};

// The network side as device nodes see it, recording each write.
class FakeNetwork : public NodeNetworkServices {
public:
    explicit FakeNetwork(Recorder& r) : m_r(r) {}
    // The value is recorded whole together with its byte count; splitting it into bytes is seen
    // only at FakeRdWrController.
    void WriteParameter(int nickname, int pageHigh, int pageLow, int reg, int32_t value, int bytes) override
    {
        m_r.Add("WriteParameter", wxString(), {nickname, pageHigh, pageLow, reg, value, bytes});
    }
    void DownloadSingleSetup(int nickname, std::span<const uint8_t> record, std::span<const uint8_t>,
                             int imageSize) override
    {
        // Keeps the record's real length but only the stated size of the image; DownloadSetupImage
        // keeps both for the image.
        m_r.Add("DownloadSingleSetup", wxString(), {nickname, static_cast<int>(record.size()), imageSize});
    }
    void DownloadSetupImage(int nickname, std::span<const uint8_t> image, int imageSize) override
    {
        m_r.Add("DownloadSetupImage", wxString(), {nickname, static_cast<int>(image.size()), imageSize});
    }
    // Without a registry every lookup answers null, as if the node did not exist.
    NodeServices* FindNode(int nickname) override { return registry ? registry->FindNode(nickname) : nullptr; }
    DumpServices& GetDump() override { return m_dump; }
    void WriteRegister(int nickname, int reg, uint8_t value) override
    {
        m_r.Add("WriteRegister", wxString(), {nickname, reg, value});
    }
    void SendPassword(int nickname, std::span<const uint8_t, 12> password) override
    {
        // The length is given explicitly because the 12 bytes carry no terminator.
        m_r.Add("SendPassword", wxString(reinterpret_cast<const char*>(password.data()), password.size()), {nickname});
    }
    void SendDeviceName(int nickname, std::span<const uint8_t, 12> name) override
    {
        m_r.Add("SendDeviceName", wxString(reinterpret_cast<const char*>(name.data()), name.size()), {nickname});
    }
    bool SetNickname(int nickname, int newNickname) override
    {
        // The result is true even when transfersComplete is false; that switch covers recall and
        // store only.
        m_r.Add("SetNickname", wxString(), {nickname, newNickname});
        return true;
    }
    bool RecallPreset(int nickname, int preset, int replySize) override
    {
        // Recorded before the answer, so a transfer reported as incomplete still appears in the
        // log.
        m_r.Add("RecallPreset", wxString(), {nickname, preset, replySize});
        return transfersComplete;
    }
    bool StorePreset(int nickname, int preset, std::span<const uint8_t, 12> name) override
    {
        m_r.Add("StorePreset", wxString(reinterpret_cast<const char*>(name.data()), name.size()), {nickname, preset});
        return transfersComplete;
    }

    CDeviceManager* registry = nullptr;
    // What the recall and store report.
    bool transfersComplete = true;

private:
    // Needs its own recorder reference, since a nested class has no access to the enclosing
    // object's members without a pointer to it.
    class Dump : public DumpServices {
    public:
        explicit Dump(Recorder& r) : m_r(r) {}
        void DownloadConfig(int nickname, std::span<const uint8_t>) override { m_r.Add("DownloadConfig", {}, {nickname}); }
        void RequestConfigUpload(int nickname) override { m_r.Add("RequestConfigUpload", {}, {nickname}); }
        void RequestPresetUpload(int nickname, int size) override { m_r.Add("RequestPresetUpload", {}, {nickname, size}); }
        void RequestNameListUpload(int nickname, int size) override
        {
            m_r.Add("RequestNameListUpload", {}, {nickname, size});
        }
        void RequestFactoryNameListUpload(int nickname) override { m_r.Add("RequestFactoryNameListUpload", {}, {nickname}); }
        void RequestUtilityUpload(int nickname, int size) override { m_r.Add("RequestUtilityUpload", {}, {nickname, size}); }

    private:
        Recorder& m_r;
    };

    Recorder& m_r;
    // Must stay below m_r: members are initialised in declaration order and this one is built from
    // m_r.
    Dump m_dump{m_r};
};

// The device writes of panels and faces straight to the shell's network, without the
// manager's checks and group link.
class NetworkCommands : public DeviceCommands {
public:
    // Takes a function rather than a reference, so the network is looked up at each write and a
    // later change of the shell's network pointer takes effect.
    explicit NetworkCommands(std::function<NodeNetworkServices&()> network) : m_network(std::move(network)) {}
    void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool) override
    {
        // Splits the page into its high and low byte: 0x1102 goes out as 17 and 2. Bits above the
        // lower sixteen are dropped, and the propagation flag is ignored.
        m_network().WriteParameter(nickname, (page >> 8) & 0xFF, page & 0xFF, reg, value, bytes);
    }
    void SendCommand6(int nickname) override { m_network().WriteParameter(nickname, 0, 0, 6, 255, 1); }

private:
    std::function<NodeNetworkServices&()> m_network;
};

// The main window as the network sees it.
class FakeNetShell : public NetShellServices {
public:
    // The fakes keep references to rec, and editorRefresh one to the shell, so a shell has to stay
    // where it was constructed.
    FakeNetShell() : feedback(rec), editor(rec), shapes(rec), ownNetwork(rec), editorRefresh(*this)
    {
        typeTable.LoadRegistry();
    }

    bool IsOnline() const override { return online; }
    int GetAccessLevel() const override { return 0; }
    int GetVendorIndex() const override { return vendorIndex; }
    const DeviceTypeTable* GetDeviceTypeTable() const override { return &typeTable; }
    // The manager when NetFixture or a test has set one, otherwise the recording network;
    // ownCommands asks here as well, so both always agree.
    NodeNetworkServices& GetNetwork() override { return network ? *network : ownNetwork; }
    // Hands out the real NodeEditorRefresh, not a fake; what it passes on to the editor window
    // shows up through GetEditorView as records such as "UpdatePages".
    EditorServices& GetEditor() override { return editorRefresh; }
    // The level is the second number, and Logs relies on that position.
    void logMsg(const wxString& text, int nickname, int level) override { rec.Add("Log", text, {nickname, level}); }
    bool IsSyncDown() const override { return syncDown; }
    bool GetGroupLink() const override { return groupLink; }
    bool GetLineArrayWarning() const override { return false; }
    PlotDefaults GetPlotDefaults() const override { return plot; }
    NodeServices* GetEditedNode() const override { return editedNode; }
    PrintOptions* GetPrintOptions() override { return nullptr; }
    // Lets a test act in the middle of an operation that dispatches events, such as delivering a
    // reply or changing the online state.
    void DispatchPendingEvents() override
    {
        if (onDispatch)
            onDispatch();
    }
    NetClock& GetClock() override { return clock; }
    UserFeedback& GetFeedback() override { return feedback; }
    EditorView& GetEditorView() override { return editor; }
    ShapeServices& GetShapes() override { return shapes; }
    DeviceCommands& GetDeviceCommands() override { return commands ? *commands : ownCommands; }
    MainWindow* GetMainWindow() override { return mainWindow; }

    // Log lines as "text|level".
    std::vector<wxString> Logs() const
    {
        // The nickname is left out; a test that needs it reads args[0] of the "Log" records.
        std::vector<wxString> lines;
        for (const auto& r : rec.Of("Log"))
            lines.push_back(r.text + wxString::Format("|%d", r.args[1]));
        return lines;
    }
    // Compares whole lines: text "Start download Single Setup." with level 3 matches only "Start
    // download Single Setup.|3".
    bool Logged(const wxString& text, int level) const
    {
        const auto lines = Logs();
        return std::find(lines.begin(), lines.end(), text + wxString::Format("|%d", level)) != lines.end();
    }

    // Declared before the fakes that refer to it, so it is destroyed after them.
    Recorder rec;
    ManualClock clock;
    DeviceTypeTable typeTable;
    FakeFeedback feedback;
    FakeEditor editor;
    FakeShapes shapes;
    FakeNetwork ownNetwork;
    NodeEditorRefresh editorRefresh;
    NodeNetworkServices* network = nullptr;
    NetworkCommands ownCommands{[this]() -> NodeNetworkServices& { return GetNetwork(); }};
    // The panels' and faces' writes; null: straight to the network.
    DeviceCommands* commands = nullptr;
    // The windows' main window; null: none, as without a main frame.
    MainWindow* mainWindow = nullptr;
    bool online = true;
    bool syncDown = false;
    bool groupLink = false;
    // Also forms the upper bits of NetFixture's heartbeat flags: 2 shifted left by 5 is 0x40,
    // which with the default low bits 0x02 gives 0x42.
    int vendorIndex = 2;
    PlotDefaults plot;
    NodeServices* editedNode = nullptr;
    std::function<void()> onDispatch;
};

// Controllers that record what the manager asks of them; a worker can be made to fail.
struct ControllerLog {
    // Names of the controllers that exist now; created keeps the names of all that were ever made,
    // in order.
    std::set<std::string> alive;
    std::vector<std::string> created;
    // Each entry is nickname, page high, page low, register, then the data bytes: value 30 in one
    // byte to page 0x1100, register 1 of node 5 is {5, 17, 0, 1, 30}.
    std::vector<std::vector<int>> registerWrites;
    // Nickname changes sent: old and new nickname.
    std::vector<std::vector<int>> nicknames;
    // Firmware updates started: nickname and the two image sizes.
    std::vector<std::vector<int>> updates;
    int forceStops = 0;
    // Nickname and record size of each configuration download.
    std::vector<std::pair<int, size_t>> configDownloads;
    // Transfers asked of the dump controller: "recall 3 5 584", "store 3 5 ABCD...", ...
    std::vector<std::string> transfers;
};

// Logs a controller's life and gives its start result. The dump, read/write and update fakes each
// hold one as a member and forward StartWorkers to it.
class FakeController : public NetController {
public:
    FakeController(ControllerLog& log, std::string name, int startResult)
        : m_log(log), m_name(std::move(name)), m_result(startResult)
    {
        m_log.alive.insert(m_name);
        m_log.created.push_back(m_name);
    }
    // Writes to the log while dying, so the log must still exist. The names form a set, so two
    // live controllers of one name would count as one.
    ~FakeController() override { m_log.alive.erase(m_name); }
    int StartWorkers(const WorkingInterface&) override { return m_result; }

protected:
    ControllerLog& m_log;

private:
    std::string m_name;
    int m_result;
};

class FakeDumpController : public DumpController {
public:
    FakeDumpController(ControllerLog& log, int startResult) : m_base(log, "dump", startResult), m_log(log) {}
    int StartWorkers(const WorkingInterface& w) override { return m_base.StartWorkers(w); }
    // Logged twice: as a pair for tests that look at configuration downloads alone, and in
    // transfers, where the order against images and names can be checked.
    void DownloadConfig(int nickname, std::span<const uint8_t> record) override
    {
        m_log.configDownloads.emplace_back(nickname, record.size());
        Add("config", nickname, static_cast<int>(record.size()));
    }
    // The upload requests are neither logged nor answered, so no data ever arrive from this
    // controller.
    void RequestConfigUpload(int) override {}
    void RequestPresetUpload(int, int) override {}
    void RequestNameListUpload(int, int) override {}
    void RequestFactoryNameListUpload(int) override {}
    void RequestUtilityUpload(int, int) override {}
    bool RecallPreset(int nickname, int preset, int replySize) override
    {
        Add("recall", nickname, preset, replySize);
        return true;
    }
    bool StorePreset(int nickname, int preset, std::span<const uint32_t, 3> words) override
    {
        // Only the first of the three words is kept, as a signed number. For "PRESET NAME1" with
        // its first letter in the lowest byte that is 0x53455250, so the entry reads "store 1 4
        // 1397051984".
        Add("store", nickname, preset, static_cast<int>(words[0]));
        return true;
    }
    void DownloadCurrentPreset(int nickname, std::span<const uint8_t>, int size) override
    {
        // Records the size passed, not the length of the span: a 585-byte image sent with size 584
        // gives "image 3 584".
        Add("image", nickname, size);
    }
    // The name's bytes are not logged, nor are the password's below, so tests can check only that
    // the transfer was asked for and for which node.
    void WriteDeviceName(int nickname, std::span<const uint8_t, 12>) override { Add("name", nickname); }
    void WritePassword(int nickname, std::span<const uint8_t, 12>) override { Add("password", nickname); }

private:
    // Joins the word and any count of numbers with single spaces: Add("recall", 1, 4, 584) gives
    // "recall 1 4 584".
    template <typename... Args>
    void Add(const std::string& what, Args... args)
    {
        std::string text = what;
        // Appended piece by piece: GCC 12 at -O3 warns falsely on " " + std::to_string(...).
        ((text.append(" ").append(std::to_string(args))), ...);
        m_log.transfers.push_back(text);
    }

    FakeController m_base;
    ControllerLog& m_log;
};

class FakeRdWrController : public ReadWriteController {
public:
    FakeRdWrController(ControllerLog& log, int startResult) : m_base(log, "rdwr", startResult), m_log(log) {}
    int StartWorkers(const WorkingInterface& w) override { return m_base.StartWorkers(w); }
    bool WriteRegisters(int nickname, int pageHigh, int pageLow, int reg, std::span<const uint8_t> bytes) override
    {
        std::vector<int> write{nickname, pageHigh, pageLow, reg};
        // Each byte becomes an int from 0 to 255, so -1 sent in two bytes is seen as 255, 255.
        write.insert(write.end(), bytes.begin(), bytes.end());
        m_log.registerWrites.push_back(write);
        return true;
    }
    void SetNickname(int nickname, int newNickname) override { m_log.nicknames.push_back({nickname, newNickname}); }

private:
    FakeController m_base;
    ControllerLog& m_log;
};

class FakeUpdateController : public UpdateController {
public:
    FakeUpdateController(ControllerLog& log, int startResult) : m_base(log, "update", startResult), m_log(log) {}
    int StartWorkers(const WorkingInterface& w) override { return m_base.StartWorkers(w); }
    void StartUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2) override
    {
        // Only the image sizes are kept, not their contents.
        m_log.updates.push_back({nickname, static_cast<int>(image1.size()), static_cast<int>(image2.size())});
    }
    void ForceStop() override { ++m_log.forceStops; }

private:
    FakeController m_base;
    ControllerLog& m_log;
};

// The log is a member and every controller made here refers to it, so the manager must drop its
// controllers before the factory goes. A fixture derived from NetFixture destroys its own factory
// before the base's manager, and therefore has to close communication in its destructor.
class FakeFactory : public ControllerFactory {
public:
    std::unique_ptr<NetController> CreateNodes(NetManager&) override
    {
        // The comparison becomes the start result: 1 for the worker chosen by fail, 0 for the
        // others. It is read at creation, so fail must be set before the manager creates its
        // controllers.
        return std::make_unique<FakeController>(log, "nodes", fail == 1);
    }
    std::unique_ptr<DumpController> CreateDump(NetManager&) override
    {
        return std::make_unique<FakeDumpController>(log, fail == 2);
    }
    std::unique_ptr<ReadWriteController> CreateReadWrite(NetManager&) override
    {
        return std::make_unique<FakeRdWrController>(log, fail == 3);
    }
    std::unique_ptr<UpdateController> CreateUpdate(NetManager&) override
    {
        return std::make_unique<FakeUpdateController>(log, fail == 4);
    }

    ControllerLog log;
    // The worker that fails to start: 1 node, 2 dump, 3 read/write, 4 update; 0 none.
    int fail = 0;
};

// A main window with its registry and network manager, all on the fakes.
struct NetFixture {
    // The shell and manager need each other's address, so the links are made here once both exist.
    // The own network gets the registry too, so its lookups work if a test sets shell.network back
    // to null.
    NetFixture() : registry(shell)
    {
        shell.network = &manager;
        shell.ownNetwork.registry = &registry;
        manager.SetMainFrame(&shell, &registry);
        // The kind goes into the configuration first, because SelectInterface takes no argument.
        manager.GetConfig().SelectedInterface = NetConfig::kRemoteDaemon;
        manager.SelectInterface();
    }

    // Heartbeat flags with the shell's vendor bits.
    uint8_t Flags(uint8_t low = 0x02) const { return static_cast<uint8_t>(low | (shell.vendorIndex << 5)); }
    // Sends the heartbeats back to back without moving the clock; a test that needs time between
    // them advances it itself. The type is narrowed to a signed byte, so 200 would arrive as -56.
    void Heartbeats(int nickname, int type, int count, uint8_t low = 0x02)
    {
        for (int i = 0; i < count; ++i)
            manager.OnNodeHeartbeat(nickname, static_cast<int8_t>(type), Flags(low), 0);
    }

    // The order matters: the registry is built from the shell, and on destruction the manager goes
    // first, while the shell and registry it points to still exist.
    FakeNetShell shell;
    CDeviceManager registry;
    NetManager manager;
};

} // namespace sonvia::test
