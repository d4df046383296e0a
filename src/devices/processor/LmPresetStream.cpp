/*
 * Writes a device preset as one fixed sequence of blocks and reads it back in that order:
 * configuration, utility, the two channel counts, status and channels, name, two marker numbers
 * and three gang blocks. The size constants and TailSize describe the same layout, so a block
 * added to SavePreset has to be added to them and to LoadPreset too. Loading fills a scratch copy,
 * checks its bank counts and only then copies it into the device. CopyPart takes the same kinds of
 * values straight from another device, without a stream.
 */
#include <algorithm>
#include <cstring>

#include <wx/mstream.h>
#include <wx/stream.h>

#include "devices/common/StreamBody.h"
#include "devices/processor/CLmDeviceData.h"
#include "util/LeStream.h"

// The preset stream: the body of a processor's whole-device preset file. A stream is read
// whole and checked before anything of it is applied; the configuration and the utility
// part it carries are read over and never applied.

namespace {

constexpr int32_t kMagic = 0x020ECC22;
constexpr int32_t kRelease = 1010;
constexpr uint8_t kNamePrefix[3] = {'L', 'M', '-'};

constexpr size_t kNameFieldSize = sizeof kNamePrefix + sonvia::kNameLength;
constexpr size_t kCountsOffset = CLmconfig::kStreamSize + CLmUtility::kStreamSize;
// The 8 bytes are the two 32-bit channel counts, which end the head.
constexpr size_t kHeadSize = kCountsOffset + 8;
constexpr size_t kPresetFieldsSize = 2 * CBaseData::kStreamSize;
// The 8 bytes here are kMagic and kRelease, which stand between the name and the gang blocks.
constexpr size_t kTrailerSize = kNameFieldSize + 8 + 3 * CGanging::kStreamSize;

// Gives the number of bytes that follow the head for given channel counts. The tail grows with
// both counts, so LoadPreset passes this function to the body reader instead of a fixed size.
size_t TailSize(int inputs, int outputs)
{
    return kPresetFieldsSize + static_cast<size_t>(inputs) * CLminputch::kStreamSize +
           static_cast<size_t>(outputs) * CLmoutputch::kStreamSize + kTrailerSize;
}

// Every band and filter count a loaded channel holds must index its own array.
bool BankCountsOk(const CLmDeviceData& d)
{
    for (int i = 0; i < d.UsedInputs(); ++i) {
        const CLminputch& in = d.Inputs[i];
        if (!sonvia::CountWithin(in.StaticEq.BandCount, in.StaticEq.Bands.size()) ||
            !sonvia::CountWithin(in.DynamicEq.BandCount, in.DynamicEq.Bands.size()) ||
            !sonvia::CountWithin(in.Geq.BandCount, in.Geq.Bands.size()))
            return false;
    }
    for (int j = 0; j < d.UsedOutputs(); ++j) {
        const CLmoutputch& out = d.Outputs[j];
        if (!sonvia::CountWithin(out.StaticEq.BandCount, out.StaticEq.Bands.size()) ||
            !sonvia::CountWithin(out.Xover.FilterCount, out.Xover.Filters.size()))
            return false;
    }
    return true;
}

} // namespace

void CLmDeviceData::SavePreset(wxOutputStream& out)
{
    sonvia::LeWriter w(out);
    Config.Save(out);
    Utility.Save(out);
    w.I32(UsedInputs());
    w.I32(UsedOutputs());
    SaveStatusAndChannels(out);
    w.Bytes(kNamePrefix);
    w.Bytes(PresetName.text);
    w.I32(kMagic);
    w.I32(kRelease);
    InGang.Save(out);
    OutGang.Save(out);
    OutGangCopy.Save(out);
}

int CLmDeviceData::LoadPreset(wxInputStream& in, int, int)
{
    sonvia::StreamBody body({kMaxInputs, kMaxOutputs});
    if (const int result = body.Read(in, kHeadSize, kCountsOffset, TailSize); result != sonvia::kLoadOk)
        return result;

    // The stream is loaded into a copy, so a return further down leaves this device as it was.
    CLmDeviceData scratch = WholeCopy();
    // The memory stream reads from the body's buffer without owning it, so body must outlive mem.
    wxMemoryInputStream mem(body.bytes.data(), body.bytes.size());
    mem.SeekI(static_cast<wxFileOffset>(kHeadSize));
    scratch.LoadStatusAndChannels(mem, body.inputs, body.outputs);
    uint8_t name[kNameFieldSize];
    mem.ReadAll(name, sizeof name);
    // A name field without the prefix is passed over, and the scratch copy keeps the name it came
    // with.
    if (std::memcmp(name, kNamePrefix, sizeof kNamePrefix) == 0)
        std::memcpy(scratch.PresetName.text, name + sizeof kNamePrefix, sonvia::kNameLength);
    // Steps over the magic and release numbers to reach the gang blocks.
    mem.SeekI(8, wxFromCurrent);
    scratch.InGang.Load(mem);
    scratch.OutGang.Load(mem);
    scratch.OutGangCopy.Load(mem);
    // These counts come from the stream itself, so they can be checked only after the channels are
    // loaded.
    if (!BankCountsOk(scratch))
        return sonvia::kLoadCorrupt;
    Copy(scratch);
    return sonvia::kLoadOk;
}

void CLmDeviceData::SyncDelayTemperature()
{
    FamilyDeviceData::SyncDelayTemperature();
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].Routing.Routing.value = Config.CfgInputSource.value;
}

void CLmDeviceData::CopyPart(const CDeviceData& source, sonvia::CopyScope scope)
{
    using sonvia::CopyScope;
    // The cast gives null for a device of another class; that case and a copy onto itself change
    // nothing.
    const auto* from = wxDynamicCast(&source, CLmDeviceData);
    if (from == nullptr || from == this)
        return;
    if (scope != CopyScope::ChannelValues && scope != CopyScope::ConfigAndChannels && scope != CopyScope::Everything)
        return;
    SetNameChars(from->PresetName.text);
    PresetStatus.value = from->PresetStatus.value;
    PresetKind.value = from->PresetKind.value;
    // Only channels used on both sides are copied: from 8 inputs to 4, the first 4 are taken.
    for (int i = 0; i < std::min(UsedInputs(), from->UsedInputs()); ++i)
        Inputs[i].CopyValues(from->Inputs[i]);
    for (int j = 0; j < std::min(UsedOutputs(), from->UsedOutputs()); ++j) {
        Outputs[j].CopyValues(from->Outputs[j]);
        Outputs[j].Routing.Routing.value = from->Outputs[j].Routing.Routing.value;
    }
    InGang.CopyValues(from->InGang);
    OutGang.CopyValues(from->OutGang);
    OutGangCopy.CopyValues(from->OutGangCopy);
}
