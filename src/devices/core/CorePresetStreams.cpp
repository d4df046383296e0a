#include <algorithm>
#include <array>
#include <vector>

#include <wx/mstream.h>

#include "devices/DumpServices.h"
#include "devices/NetworkServices.h"
#include "devices/NodeServices.h"
#include "devices/ShellServices.h"
#include "devices/core/CCoreDeviceData.h"
#include "util/LeStream.h"

namespace {

// Results of the stream readers above 0.
constexpr int kStreamEndedEarly = 1;
constexpr int kCountOutOfRange = 2;

constexpr size_t kCountsSize = 8;
constexpr size_t kPresetFieldsSize = CBaseName::kStreamSize + 2 * CBaseData::kStreamSize;

// Current stream: modified flag, configuration, preset table, counts, preset fields, channels, protection.
constexpr size_t kCurrentPresetsOffset = 1 + CCoreconfig::kStreamSize;
constexpr size_t kCurrentCountsOffset = kCurrentPresetsOffset + CCoreprst::kStreamSize;
constexpr size_t kCurrentHeadSize = kCurrentCountsOffset + kCountsSize + kPresetFieldsSize;
// Legacy stream: configuration, counts, channels, preset fields.
constexpr size_t kLegacyCountsOffset = CCoreconfig::kLegacyStreamSize;
// Import stream: the legacy order with the current configuration section.
constexpr size_t kImportCountsOffset = CCoreconfig::kStreamSize;

size_t ChannelsSize(int inputs, int outputs)
{
    return static_cast<size_t>(inputs) * CCoreinputch::kStreamSize +
           static_cast<size_t>(outputs) * CCoreoutputch::kStreamSize;
}

// The body of a stream, read whole before anything is applied: the fixed head up to
// and including the channel counts, then what the counts say follows.
class StreamBody {
public:
    // Reads `head` bytes, takes the counts at `countsOffset`, then the rest that
    // `tail(inputs, outputs)` sizes. Result 0, or the reason the body is unusable.
    template <typename Tail>
    int Read(wxInputStream& in, size_t head, size_t countsOffset, Tail tail)
    {
        if (!Append(in, head))
            return kStreamEndedEarly;
        inputs = static_cast<int32_t>(sonvia::GetLe32(bytes.data() + countsOffset));
        outputs = static_cast<int32_t>(sonvia::GetLe32(bytes.data() + countsOffset + 4));
        if (!CountOk(inputs) || !CountOk(outputs))
            return kCountOutOfRange;
        return Append(in, tail(inputs, outputs)) ? 0 : kStreamEndedEarly;
    }

    std::vector<uint8_t> bytes;
    int inputs = 0;
    int outputs = 0;

private:
    static bool CountOk(int32_t count) { return count >= 1 && count <= CCoreDeviceData::kMaxChannels; }

    bool Append(wxInputStream& in, size_t n)
    {
        const size_t start = bytes.size();
        bytes.resize(start + n);
        return in.ReadAll(bytes.data() + start, n);
    }
};

// What follows the counts in the legacy and import orders.
size_t LegacyOrderTail(int inputs, int outputs)
{
    return ChannelsSize(inputs, outputs) + kPresetFieldsSize;
}

bool PresetTableOk(const std::vector<uint8_t>& bytes, size_t offset)
{
    wxMemoryInputStream in(bytes.data() + offset, CCoreprst::kStreamSize);
    CCoreprst table;
    return table.Load(in);
}

} // namespace

void CCoreDeviceData::SavePreset(wxOutputStream& out)
{
    sonvia::LeWriter w(out);
    w.U8(Modified);
    Config.Save(out);
    Presets.Save(out);
    w.I32(UsedInputs());
    w.I32(UsedOutputs());
    PresetName.Save(out);
    PresetModified.Save(out);
    PresetKind.Save(out);
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].Save(out);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].Save(out);
    PwrProtect.Save(out);
}

int CCoreDeviceData::LoadPreset(wxInputStream& in, int, int)
{
    StreamBody body;
    const int result = body.Read(in, kCurrentHeadSize, kCurrentCountsOffset, [](int inputs, int outputs) {
        return ChannelsSize(inputs, outputs) + CPwrprotect::kStreamSize;
    });
    if (result != 0)
        return result;
    if (!PresetTableOk(body.bytes, kCurrentPresetsOffset))
        return kCountOutOfRange;

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    sonvia::LeReader r(mem);
    Modified = r.U8();
    Config.Load(mem);
    Presets.Load(mem);
    InputCount = r.I32();
    OutputCount = r.I32();
    PresetName.Load(mem);
    PresetModified.Load(mem);
    PresetKind.Load(mem);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Load(mem);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Load(mem);
    PwrProtect.Load(mem);
    return 0;
}

int CCoreDeviceData::LoadPresetLegacy(wxInputStream& in, int, int)
{
    StreamBody body;
    const int result = body.Read(in, kLegacyCountsOffset + kCountsSize, kLegacyCountsOffset, LegacyOrderTail);
    if (result != 0)
        return result;

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    sonvia::LeReader r(mem);
    Config.LoadLegacy(mem);
    InputCount = r.I32();
    OutputCount = r.I32();
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Load(mem);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Load(mem);
    PresetName.Load(mem);
    PresetModified.Load(mem);
    PresetKind.Load(mem);
    return 0;
}

void CCoreDeviceData::ImportPreset(wxInputStream& in, int, int, int)
{
    StreamBody body;
    const int result = body.Read(in, kImportCountsOffset + kCountsSize, kImportCountsOffset, LegacyOrderTail);
    if (result != 0)
        return;

    CCoreconfig config(Config);
    CBaseName name(PresetName);
    CBaseData modified(PresetModified);
    CBaseData kind(PresetKind);
    CCoreinputch inputs[kMaxChannels];
    CCoreoutputch outputs[kMaxChannels];
    for (int i = 0; i < UsedInputs(); ++i)
        inputs[i].Copy(Inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        outputs[j].Copy(Outputs[j]);

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    sonvia::LeReader r(mem);
    config.Load(mem);
    r.I32();
    r.I32();
    for (int i = 0; i < body.inputs; ++i)
        inputs[i].Load(mem);
    for (int j = 0; j < body.outputs; ++j)
        outputs[j].Load(mem);
    name.Load(mem);
    modified.Load(mem);
    kind.Load(mem);

    // The stream's counts are not taken: only this device's own channels change.
    PresetName.Copy(name);
    PresetModified.Copy(modified);
    PresetKind.Copy(kind);
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].Copy(inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].Copy(outputs[j]);
    ApplyTemperature();
    SetPresetModified(1);
    Config.Copy(config);
    ApplyTemperature();
}

void CCoreDeviceData::StorePreset(int, int index, const uint8_t* name)
{
    if (!CCoreprst::IsEntry(index))
        return;
    Presets.CurrentIndex = index;
    Config.CfgPresetNumber.value = index;
    if (index < Presets.FactoryCount) {
        Config.CfgUserPreset.value = 0;
    } else {
        Config.CfgUserPreset.value = 1;
        CSinglePrst& entry = Presets.Entries[index];
        std::copy(name, name + sonvia::kNameLength, entry.name);
        entry.status = 1;
        entry.kind = 0;
    }
    TakeCurrentEntry(index);
}

void CCoreDeviceData::RecallPreset(int, int index)
{
    if (!CCoreprst::IsEntry(index))
        return;
    Presets.CurrentIndex = index;
    Config.CfgPresetNumber.value = index;
    Config.CfgUserPreset.value = index < Presets.FactoryCount ? 0 : 1;
    TakeCurrentEntry(index);
}

void CCoreDeviceData::SetPresetIndex(int index)
{
    if (!CCoreprst::IsEntry(index))
        return;
    Config.CfgPresetNumber.value = index;
    Presets.CurrentIndex = index;
}

void CCoreDeviceData::TakeCurrentEntry(int index)
{
    const CSinglePrst& entry = Presets.Entries[index];
    SetNameChars(entry.name);
    PresetModified.value = entry.status;
}

void CCoreDeviceData::DownloadConfig(int nickname, sonvia::ShellServices& shell)
{
    std::array<uint8_t, ConfigRecord::kSize + 2> record{};
    Config.PackConfig(std::span(record).first<ConfigRecord::kSize>());
    sonvia::NetworkServices& net = shell.GetNetwork();
    sonvia::NodeServices* node = net.FindNode(nickname);
    if (shell.IsOnline() && node != nullptr && !node->IsBootLoader())
        net.GetDump().DownloadConfig(nickname, record);
}

void CCoreDeviceData::RequestDump(int nickname, sonvia::ShellServices& shell)
{
    sonvia::DumpServices& dump = shell.GetNetwork().GetDump();
    dump.RequestConfigUpload(nickname);
    dump.RequestPresetUpload(nickname, kSetupImageSize);
    dump.RequestNameListUpload(nickname, CCoreprst::kUserEntries * PresetNameRecord::kSize);
    dump.RequestFactoryNameListUpload(nickname);
}
