/*
 * Writes and reads presets in the current stream order and reads two further orders, legacy and
 * import. Each reader first fetches the complete body, whose length follows from the channel
 * counts inside it, and touches the device only if that succeeds. The parts are then loaded one
 * after another from memory, so the order of the calls is the format.
 */
#include <vector>

#include <wx/mstream.h>

#include "devices/common/StreamBody.h"
#include "devices/core/CCoreDeviceData.h"
#include "util/LeStream.h"

namespace {

using sonvia::StreamBody;

// Two 32-bit values, inputs and then outputs.
constexpr size_t kCountsSize = 8;
constexpr size_t kPresetFieldsSize = CBaseName::kStreamSize + 2 * CBaseData::kStreamSize;

// Current stream: modified flag, configuration, preset table, counts, preset fields, channels, protection.
constexpr size_t kCurrentPresetsOffset = 1 + CCoreconfig::kStreamSize;
constexpr size_t kCurrentCountsOffset = kCurrentPresetsOffset + CCoreprst::kStreamSize;
// Everything before the channels, the part whose size is fixed. The counts lie inside it, so the
// remaining length can be worked out once it is read.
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

// The channel arrays have kMaxChannels elements, and the load loops index them by the counts from
// the stream.
constexpr StreamBody::Limits kChannelLimits{CCoreDeviceData::kMaxChannels, CCoreDeviceData::kMaxChannels};

// What follows the counts in the legacy and import orders.
size_t LegacyOrderTail(int inputs, int outputs)
{
    return ChannelsSize(inputs, outputs) + kPresetFieldsSize;
}

// Loads the table into a throwaway object, so that a bad one is found while the device is still
// unchanged. The bytes must reach to offset plus the table's stream size, which the fixed head
// ensures.
bool PresetTableOk(const std::vector<uint8_t>& bytes, size_t offset)
{
    wxMemoryInputStream in(bytes.data() + offset, CCoreprst::kStreamSize);
    CCoreprst table;
    return table.Load(in);
}

} // namespace

// LoadPreset and the offset constants above mirror this order; a field added here must be added to
// them too.
void CCoreDeviceData::SavePreset(wxOutputStream& out)
{
    sonvia::LeWriter w(out);
    w.U8(Modified);
    Config.Save(out);
    Presets.Save(out);
    w.I32(UsedInputs());
    w.I32(UsedOutputs());
    PresetName.Save(out);
    SaveStatusAndChannels(out);
    PwrProtect.Save(out);
}

int CCoreDeviceData::LoadPreset(wxInputStream& in, int, int)
{
    StreamBody body(kChannelLimits);
    const int result = body.Read(in, kCurrentHeadSize, kCurrentCountsOffset, [](int inputs, int outputs) {
        return ChannelsSize(inputs, outputs) + CPwrprotect::kStreamSize;
    });
    if (result != sonvia::kLoadOk)
        return result;
    if (!PresetTableOk(body.bytes, kCurrentPresetsOffset))
        return sonvia::kLoadCorrupt;

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    // The reader and the Load calls share mem and its position, so each continues where the
    // previous one stopped.
    sonvia::LeReader r(mem);
    Modified = r.U8();
    Config.Load(mem);
    Presets.Load(mem);
    // Steps over the counts, which body has already extracted.
    mem.SeekI(static_cast<wxFileOffset>(kCountsSize), wxFromCurrent);
    PresetName.Load(mem);
    LoadStatusAndChannels(mem, body.inputs, body.outputs);
    PwrProtect.Load(mem);
    return sonvia::kLoadOk;
}

int CCoreDeviceData::LoadPresetLegacy(wxInputStream& in, int, int)
{
    StreamBody body(kChannelLimits);
    const int result = body.Read(in, kLegacyCountsOffset + kCountsSize, kLegacyCountsOffset, LegacyOrderTail);
    if (result != sonvia::kLoadOk)
        return result;

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    sonvia::LeReader r(mem);
    Config.LoadLegacy(mem);
    // The counts of the stream become the device's own here, unlike in ImportPreset. This order
    // has no preset table and no power protection, so those two keep their values.
    InputCount = r.I32();
    OutputCount = r.I32();
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Load(mem);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Load(mem);
    PresetName.Load(mem);
    PresetStatus.Load(mem);
    PresetKind.Load(mem);
    return sonvia::kLoadOk;
}

void CCoreDeviceData::ImportPreset(wxInputStream& in, int, int, int)
{
    StreamBody body(kChannelLimits);
    const int result = body.Read(in, kImportCountsOffset + kCountsSize, kImportCountsOffset, LegacyOrderTail);
    // There is no result to return: a stream that can't be read leaves the device as it was,
    // without notice.
    if (result != sonvia::kLoadOk)
        return;

    CCoreconfig config(Config);
    CBaseName name(PresetName);
    CBaseData modified(PresetStatus);
    CBaseData kind(PresetKind);
    CCoreinputch inputs[kMaxChannels];
    CCoreoutputch outputs[kMaxChannels];
    // Starting from the device's own channels covers a stream with fewer of them. If it holds one
    // input and the device uses two, the second working copy still has the old values and is
    // written back unchanged.
    for (int i = 0; i < UsedInputs(); ++i)
        inputs[i].Copy(Inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        outputs[j].Copy(Outputs[j]);

    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    sonvia::LeReader r(mem);
    config.Load(mem);
    // Both counts are read only to move past them.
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
    PresetStatus.Copy(modified);
    PresetKind.Copy(kind);
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].Copy(inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].Copy(outputs[j]);
    SyncDelayTemperature();
    SetPresetModified(1);
    // The first SyncDelayTemperature ran with the old configuration, so it is repeated once the
    // imported one is in place.
    Config.Copy(config);
    SyncDelayTemperature();
}
