/*
 * Saves the device as a preset stream, loads such a stream back, and copies chosen parts from
 * another amplifier. The stream holds magic, release, prefixed name, configuration, the two
 * channel counts, the preset status and channels, and last the pair fields. LoadPreset decodes
 * into a scratch device and copies it over only after the checks pass. SavePreset, LoadPreset and
 * the size constants describe one layout and have to change together.
 */
#include <algorithm>
#include <cstring>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/common/StreamBody.h"
#include "util/LeStream.h"

// The preset stream: the body of an amplifier's whole-device preset file. A stream is read
// whole and checked before anything of it is applied.

namespace {

constexpr int32_t kMagic = 0x020ECC22;
constexpr int32_t kRelease = 1010;
constexpr uint8_t kNamePrefix[3] = {'V', 'R', '-'};

constexpr size_t kNameFieldSize = sizeof kNamePrefix + sonvia::kNameLength;
// The 8 covers magic and release, two four-byte integers; kHeadSize adds another 8 for the input
// and output counts.
constexpr size_t kCountsOffset = 8 + kNameFieldSize + CRuvoconfig::kStreamSize;
constexpr size_t kHeadSize = kCountsOffset + 8;
constexpr size_t kPresetFieldsSize = 2 * CBaseData::kStreamSize;
constexpr size_t kPairFieldsSize = 6 * CBaseData::kStreamSize;

// The tail's length depends on the channel counts in the stream, so LoadPreset hands this function
// to the body reader instead of a fixed size.
size_t TailSize(int inputs, int outputs)
{
    return kPresetFieldsSize + static_cast<size_t>(inputs) * CRuvoinputch::kStreamSize +
           static_cast<size_t>(outputs) * CRuvooutputch::kStreamSize + kPairFieldsSize;
}

// Every band and filter count a loaded channel holds must index its own array.
bool BankCountsOk(const CRuvoDeviceData& d)
{
    // Checks just the channels in use; the counts of the others do not affect the result.
    for (int i = 0; i < d.UsedInputs(); ++i) {
        const CStaticEq& eq = d.Inputs[i].StaticEq;
        if (!sonvia::CountWithin(eq.BandCount, eq.Bands.size()))
            return false;
    }
    for (int j = 0; j < d.UsedOutputs(); ++j) {
        const CRuvooutputch& out = d.Outputs[j];
        if (!sonvia::CountWithin(out.StaticEq.BandCount, out.StaticEq.Bands.size()) ||
            !sonvia::CountWithin(out.Xover.FilterCount, out.Xover.Filters.size()) ||
            !sonvia::CountWithin(out.DynamicEq.BandCount, out.DynamicEq.Bands.size()))
            return false;
    }
    return true;
}

} // namespace

void CRuvoDeviceData::SavePreset(wxOutputStream& out)
{
    sonvia::LeWriter w(out);
    w.I32(kMagic);
    w.I32(kRelease);
    w.Bytes(kNamePrefix);
    w.Bytes(PresetName.text);
    Config.Save(out);
    w.I32(UsedInputs());
    w.I32(UsedOutputs());
    SaveStatusAndChannels(out);
    for (auto field : kPairFields)
        (this->*field).Save(out);
}

int CRuvoDeviceData::LoadPreset(wxInputStream& in, int, int)
{
    sonvia::StreamBody body({kMaxChannels, kMaxChannels});
    if (const int result = body.Read(in, kHeadSize, kCountsOffset, TailSize); result != sonvia::kLoadOk)
        return result;

    // Starting from a copy of this device means that whatever the stream does not carry keeps its
    // present value when the scratch is copied back.
    CRuvoDeviceData scratch = WholeCopy();
    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    // Skips magic and release to reach the name field.
    mem.SeekI(8);
    uint8_t name[kNameFieldSize];
    mem.ReadAll(name, sizeof name);
    // A name without the prefix is passed over and the present name stays; the rest of the stream
    // is still loaded.
    if (std::memcmp(name, kNamePrefix, sizeof kNamePrefix) == 0)
        scratch.SetNameChars(std::span(name).subspan<sizeof kNamePrefix, sonvia::kNameLength>());
    scratch.Config.Load(mem);
    // The counts were already taken by the body reader, so reading resumes at the first byte
    // behind them.
    mem.SeekI(static_cast<wxFileOffset>(kHeadSize));
    scratch.LoadStatusAndChannels(mem, body.inputs, body.outputs);
    for (auto field : kPairFields)
        (scratch.*field).Load(mem);
    // Has to come before Copy: a count larger than its array would otherwise reach the live
    // device, and returning here leaves that device as it was.
    if (!BankCountsOk(scratch))
        return sonvia::kLoadCorrupt;
    Copy(scratch);
    return sonvia::kLoadOk;
}

void CRuvoDeviceData::CopyPart(const CDeviceData& source, sonvia::CopyScope scope)
{
    using sonvia::CopyScope;
    const auto* from = wxDynamicCast(&source, CRuvoDeviceData);
    // The cast gives null for a device of another class, so nothing is copied from it; copying
    // from itself is skipped too.
    if (from == nullptr || from == this)
        return;
    // ConfigValues copies only the configuration and ChannelValues only the channels, while
    // Everything and ConfigAndChannels copy both. For any other scope both flags are false and
    // nothing changes.
    const bool both = scope == CopyScope::Everything || scope == CopyScope::ConfigAndChannels;
    const bool channels = both || scope == CopyScope::ChannelValues;
    const bool config = both || scope == CopyScope::ConfigValues;
    if (channels) {
        SetNameChars(from->PresetName.text);
        PresetStatus.value = from->PresetStatus.value;
        PresetKind.value = from->PresetKind.value;
        // The smaller count limits the copy: from four inputs to two, only the first two are
        // taken.
        for (int i = 0; i < std::min(UsedInputs(), from->UsedInputs()); ++i) {
            Inputs[i].CopyValues(from->Inputs[i]);
            Inputs[i].Routing.Routing.value = from->Inputs[i].Routing.Routing.value;
        }
        for (int j = 0; j < std::min(UsedOutputs(), from->UsedOutputs()); ++j)
            Outputs[j].CopyValues(from->Outputs[j]);
        for (auto field : kPairFields)
            (this->*field).value = (from->*field).value;
    }
    if (config)
        Config.CopyStreamedValues(from->Config);
    // Comes last so that it runs on the new channel values and, where the scope includes it, the
    // new configuration.
    if (channels)
        SyncDelayTemperature();
}
