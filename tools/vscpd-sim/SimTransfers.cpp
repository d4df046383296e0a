// What the simulated devices do with the frames the program sends them.
#include <algorithm>
#include <array>
#include <memory>

#include "devices/CDeviceData.h"
#include "devices/DumpServices.h"
#include "devices/EditorServices.h"
#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "devices/processor/CLmDeviceData.h"
#include "model/BlockIo.h"
#include "vscpd-sim/SimDevices.h"

namespace sonvia {

namespace {

constexpr uint16_t kRegisterWrite = 38;
constexpr uint16_t kRegisterEcho = 37;
constexpr uint16_t kSetNickname = 6;
constexpr uint16_t kUploadRequest = 39;
constexpr uint16_t kDownloadFrame = 40;
constexpr uint16_t kDumpReply = 42;
constexpr int kUtilityChannel = 0xFA;

// A device has no program around it: its data's calls out go nowhere.
class NoProgram : public ShellServices, NetworkServices, DumpServices, EditorServices {
public:
    bool IsOnline() const override { return false; }
    int GetAccessLevel() const override { return 0; }
    int GetVendorIndex() const override { return 0; }
    const DeviceTypeTable* GetDeviceTypeTable() const override { return nullptr; }
    // One object plays all four roles. ShellServices is its sole public base, so the others are
    // handed out from in here, where the private conversions are allowed.
    NetworkServices& GetNetwork() override { return *this; }
    EditorServices& GetEditor() override { return *this; }
    void WriteParameter(int, int, int, int, int32_t, int) override {}
    void DownloadSingleSetup(int, std::span<const uint8_t>, std::span<const uint8_t>, int) override {}
    NodeServices* FindNode(int) override { return nullptr; }
    DumpServices& GetDump() override { return *this; }
    void DownloadConfig(int, std::span<const uint8_t>) override {}
    void RequestConfigUpload(int) override {}
    void RequestPresetUpload(int, int) override {}
    void RequestNameListUpload(int, int) override {}
    void RequestFactoryNameListUpload(int) override {}
    void RequestUtilityUpload(int, int) override {}
    void RefreshEditorIfShown(int, int, int, int, int) override {}
};

// A write to a processor's utility channel (analyser, scheduler, mutes), which the program's
// data leaves alone: the first parameter in member order with the message's page and register
// takes the value. False when the data has none there.
bool TakeUtilityWrite(CDeviceData& data, const RegisterMessage& msg)
{
    auto* processor = dynamic_cast<CLmDeviceData*>(&data);
    if (processor == nullptr || msg.Channel() != kUtilityChannel)
        return false;
    // A parameter's page joins channel and block: channel 0xFA with block 2 is page 0xFA02.
    const int page = msg.Channel() << 8 | msg.Block();
    CBaseData* target = nullptr;
    // Runs over all the parameters of the parts below; the null test keeps the first match, so the
    // order of the calls decides between duplicates.
    const auto find = [&](CBaseData& p) {
        if (target == nullptr && p.VscpInfo.page == page && p.VscpInfo.reg == msg.Reg())
            target = &p;
    };
    CLmUtility& utility = processor->Utility;
    utility.Rta.ForEachParam(find);
    utility.Ase.ForEachParam(find);
    for (CMute& mute : utility.Mute)
        mute.ForEachParam(find);
    if (target == nullptr)
        return false;
    target->value = msg.Value(target->VscpInfo.size);
    return true;
}

// Identifies a request by its GUID and data, so that a resend can be told from a new request.
std::vector<uint8_t> Key(const SimEvent& e)
{
    std::vector<uint8_t> key(e.guid.begin(), e.guid.end());
    key.insert(key.end(), e.data.begin(), e.data.end());
    return key;
}

} // namespace

// Routes a frame by its event type to the device whose nickname is the first data byte. Nickname
// changes come first because they move the device to another key and get no reply. A silent device
// is skipped before anything is changed, whereas one that merely sends no replies still carries
// out the request.
void SimDevices::OnSent(const SimEvent& e, std::vector<SimEvent>& replies)
{
    if (e.vscpClass != 0 || e.data.empty())
        return;
    if (e.vscpType == kSetNickname) {
        TakeNicknameChange(e);
        return;
    }
    const auto it = m_shared->devices.find(e.data[0]);
    if (it == m_shared->devices.end() || it->second.faults.silent)
        return;
    Device& d = it->second;
    switch (e.vscpType) {
    case kRegisterWrite: TakeRegisterWrite(d, e, replies); break;
    case kUploadRequest: TakeUploadRequest(d, e, replies); break;
    case kDownloadFrame: TakeDownloadFrame(d, e, replies); break;
    default: break;
    }
}

// Applies the device's faults to an otherwise finished answer: swallow it, alter it, send it, then
// repeat it stale. The frames are taken by value because the faults edit them, and each must hold
// at least one byte.
void SimDevices::Reply(Device& d, const SimEvent& request, std::vector<std::vector<uint8_t>> frames, uint16_t type,
                       std::vector<SimEvent>& replies)
{
    const SimDeviceFaults& f = d.faults;
    if (f.noReplies || frames.empty())
        return;
    if (f.replyAfterResend) {
        // The first copy goes unanswered; the same request again is answered.
        const std::vector<uint8_t> key = Key(request);
        // A remembered request that comes again is answered and forgotten, so a third copy goes
        // unanswered like the first. A different request in between takes its place and is ignored
        // in turn.
        if (d.ignored != key) {
            d.ignored = key;
            return;
        }
        d.ignored.clear();
    }
    // Dump frames that answer an upload request are no echo and keep their bytes under this fault.
    const bool echo = type == kRegisterEcho || request.vscpType == kDownloadFrame;
    for (auto& frame : frames) {
        // 255 wraps to 0, still a wrong byte. With short replies on as well, the altered byte is
        // the one dropped next.
        if (f.wrongEcho && echo)
            frame.back() = static_cast<uint8_t>(frame.back() + 1);
        if (f.shortReplies)
            frame.pop_back();
    }
    const auto add = [&](const std::vector<uint8_t>& data) {
        SimEvent r = Frame(d, 0, type, data);
        if (f.replyNickname > 0)
            r.guid[15] = static_cast<uint8_t>(f.replyNickname);
        replies.push_back(std::move(r));
    };
    for (const auto& frame : frames)
        add(frame);
    // Stale copies follow the real frames, with the first three bytes kept and the rest
    // overwritten, so their heads still match the request.
    if (f.staleReplies)
        for (auto frame : frames) {
            // A short reply may hold fewer bytes than its head.
            std::fill(frame.begin() + std::min<size_t>(3, frame.size()), frame.end(), uint8_t{0xEE});
            add(frame);
        }
}

void SimDevices::TakeNicknameChange(const SimEvent& e)
{
    if (e.data.size() < 2)
        return;
    const int from = e.data[0];
    const int to = e.data[1];
    auto& devices = m_shared->devices;
    const auto it = devices.find(from);
    // Refuses nicknames outside 1 to 253 and any already in use, the device's own included.
    if (it == devices.end() || it->second.faults.silent || to < 1 || to > 253 || devices.count(to))
        return;
    // The nickname is the map key, so the device is moved out, erased and inserted anew. The
    // number is also held in the device and in its data, and all three must agree.
    Device moved = std::move(it->second);
    devices.erase(it);
    moved.nickname = to;
    moved.data->SetConfigValue23(to);
    devices.emplace(to, std::move(moved));
}

void SimDevices::TakeRegisterWrite(Device& d, const SimEvent& e, std::vector<SimEvent>& replies)
{
    if (e.data.size() < 5)
        return;
    const int pageHigh = e.data[1];
    const int pageLow = e.data[2];
    const int reg = e.data[3];
    if (pageHigh == 0 && pageLow == 0) {
        const bool on = std::any_of(e.data.begin() + 4, e.data.end(), [](uint8_t b) { return b != 0; });
        switch (reg) {
        case 1: d.live[0] = on; break;
        case 4: d.live[1] = on; break;
        case 5: d.live[2] = on; break;
        case 9: d.remote = on; break;
        case 10:
            LoadDeviceDefaults(*d.data, d.type);
            // Set again after the defaults, so the data agrees with the map key whatever nickname
            // the defaults hold.
            d.data->SetConfigValue23(d.nickname);
            RecordStatusReadings(d);
            break;
        default: break;
        }
    } else {
        const RegisterMessage msg = RegisterMessage::From(e.data);
        NoProgram program;
        if (!TakeUtilityWrite(*d.data, msg))
            d.data->DispatchMessage(msg, d.nickname, program);
    }
    // Echoes page, register and the first value byte, even when the value has more; a register
    // that nothing above handled is echoed too.
    Reply(d, e, {{e.data[1], e.data[2], e.data[3], e.data[4]}}, kRegisterEcho, replies);
}

// Gives the device the factory setup without resetting the rest: the defaults go into a temporary
// object of the same class, and just its setup image is carried over. The object is made through
// the runtime class information; when that yields no device data, the device stays as it is.
void SimDevices::LoadFactorySetup(Device& d)
{
    std::unique_ptr<wxObject> made(d.data->GetClassInfo()->CreateObject());
    auto* factory = dynamic_cast<CDeviceData*>(made.get());
    if (!factory)
        return;
    LoadDeviceDefaults(*factory, d.type);
    std::vector<uint8_t> image(static_cast<size_t>(factory->GetSetupImageSize()));
    factory->PackSetupImage(image);
    d.data->UnpackSetupImage(image);
}

void SimDevices::TakeUploadRequest(Device& d, const SimEvent& e, std::vector<SimEvent>& replies)
{
    if (e.data.size() < 5)
        return;
    const int command = e.data[1];
    const int argument = e.data[3] * 256 + e.data[4];
    // For command 37 the argument is a preset number, so the size comes from two GUID bytes. For
    // the others the argument is itself the size: bytes 1 and 44 ask for 1 * 256 + 44 = 300 bytes.
    const int size = command == 37 ? e.guid[12] * 256 + e.guid[11] : argument;
    if (size <= 0)
        return;
    CDeviceData& data = *d.data;
    std::vector<uint8_t> payload(static_cast<size_t>(size), 0);
    // Packs into a buffer of the form's full size, then copies what fits: a smaller request gets a
    // cut image, a larger one a tail of zeros.
    const auto packed = [&](int formSize, auto pack) {
        std::vector<uint8_t> form(static_cast<size_t>(std::max(formSize, 0)), 0);
        pack(form);
        std::copy_n(form.begin(), std::min(form.size(), payload.size()), payload.begin());
    };
    switch (command) {
    case 33: packed(CDeviceData::kConfigRecordSize, [&](std::vector<uint8_t>& f) { data.PackConfig(f); }); break;
    case 37:
        // The preset becomes current, with the setup it was stored with.
        if (const auto stored = d.presetImages.find(argument); stored != d.presetImages.end())
            data.UnpackSetupImage(stored->second);
        else if (argument < data.GetFactoryPresetCount())
            LoadFactorySetup(d);
        // The setup is in place before the recall, and the case falls through so that the answer
        // is the image of the preset just made current.
        data.RecallPreset(d.nickname, argument);
        [[fallthrough]];
    case 34: packed(data.GetSetupImageSize(), [&](std::vector<uint8_t>& f) { data.PackSetupImage(f); }); break;
    case 35: data.PackUserPresetNames(payload); break;
    case 36: data.PackFactoryPresetNames(payload); break;
    case 47: packed(data.GetUtilityImageSize(), [&](std::vector<uint8_t>& f) { data.PackUtilityImage(f); }); break;
    default: return;
    }
    std::vector<std::vector<uint8_t>> frames;
    // Five payload bytes a frame behind a head of three. Twelve bytes make three frames, the last
    // with two bytes and three zeros. The frames carry no index, so their order alone tells the
    // position.
    for (size_t at = 0; at < payload.size(); at += 5) {
        std::vector<uint8_t> frame{e.data[1], e.data[2], e.data[3], 0, 0, 0, 0, 0};
        std::copy_n(payload.begin() + static_cast<long>(at), std::min<size_t>(5, payload.size() - at),
                    frame.begin() + 3);
        frames.push_back(std::move(frame));
    }
    Reply(d, e, std::move(frames), kDumpReply, replies);
}

// Collects the three-byte groups of a download and acts when the last one comes. Groups of one
// command share a buffer that outlives the call and is emptied at index 0. A group's place follows
// from its index, so index 4 starts at byte 12, and a group missing in between leaves zeros.
void SimDevices::TakeDownloadFrame(Device& d, const SimEvent& e, std::vector<SimEvent>& replies)
{
    if (e.data.size() < 6)
        return;
    const int command = e.data[1];
    const int index = e.data[3] * 256 + e.data[4];
    const int total = e.guid[12] * 256 + e.guid[11];
    CDeviceData& data = *d.data;
    std::vector<uint8_t>& bytes = d.downloads[command];
    if (index == 0)
        bytes.clear();
    const size_t at = static_cast<size_t>(index) * 3;
    if (bytes.size() < at + 3)
        bytes.resize(at + 3, 0);
    std::copy(e.data.begin() + 5, e.data.end(), bytes.begin() + static_cast<long>(at));

    bool echo = false;
    switch (command) {
    case 38:
        echo = true;
        if (index == 4 && bytes.size() >= 14) {
            // Number, then three name words most significant byte first.
            const int preset = bytes[0] * 256 + bytes[1];
            std::array<uint8_t, 12> name{};
            for (size_t k = 0; k < 3; ++k)
                for (size_t b = 0; b < 4; ++b)
                    name[4 * k + b] = bytes[2 + 4 * k + 3 - b];
            data.StorePreset(d.nickname, preset, name);
            // Keeps the current setup under the preset number; an upload request with command 37
            // brings it back.
            std::vector<uint8_t> image(static_cast<size_t>(data.GetSetupImageSize()));
            data.PackSetupImage(image);
            d.presetImages[preset] = std::move(image);
        }
        break;
    case 39:
        // Config and images are acknowledged once, at the last group, unlike preset names and the
        // texts below, whose groups are all echoed.
        echo = index == total - 1;
        if (echo && bytes.size() >= static_cast<size_t>(CDeviceData::kConfigRecordSize))
            data.UnpackConfig(bytes);
        break;
    case 40:
    case 46:
        // The setup image, or the utility image of a family that has one.
        echo = index == total - 1;
        if (echo && command == 40 && bytes.size() >= static_cast<size_t>(data.GetSetupImageSize()))
            data.UnpackSetupImage(bytes);
        if (echo && command == 46 && data.GetUtilityImageSize() > 0 &&
            bytes.size() >= static_cast<size_t>(data.GetUtilityImageSize()))
            data.UnpackUtilityImage(bytes);
        break;
    case 41:
    case 42:
        echo = true;
        if (index == 3 && bytes.size() >= 12) {
            // The text changes when its last group arrives.
            const std::span<const uint8_t, 12> chars(bytes.data(), 12);
            if (command == 42) {
                data.SetPasswordChars(chars);
            } else {
                // The text is the first 12 bytes of the config record, so the record is packed,
                // patched and unpacked whole to keep its other fields.
                std::vector<uint8_t> record(static_cast<size_t>(CDeviceData::kConfigRecordSize));
                data.PackConfig(record);
                std::copy(chars.begin(), chars.end(), record.begin());
                data.UnpackConfig(record);
            }
        }
        break;
    default: return;
    }
    // The echo is the frame without its leading nickname byte.
    if (echo)
        Reply(d, e, {std::vector<uint8_t>(e.data.begin() + 1, e.data.end())}, kDumpReply, replies);
}

} // namespace sonvia
