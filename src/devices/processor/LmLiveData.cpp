/*
 * Feeds incoming messages and packed 32-bit words into the channel and utility members, mostly as
 * five-bit meter readings. The ganging methods work on the same channels and copy values between
 * them, while IsUploadComplete looks only at its arguments.
 */
#include "devices/processor/CLmDeviceData.h"
#include "util/Bits.h"

// Parameter messages, live meter and flag words, preset texts, ganging and the
// upload-completion test. Each decode stores plain values; a short event is ignored.

namespace {

using sonvia::UnpackBits;

constexpr uint8_t kRegisterBlock = 2;

constexpr int kMeterBits = 5;

// Takes five bits starting at bit pos, so a reading lies between 0 and 31.
void SetReading(CVum& meter, uint32_t word, int pos)
{
    meter.Reading.value = static_cast<int32_t>(UnpackBits(word, pos, kMeterBits));
}

} // namespace

void CLmDeviceData::ApplyRegisterMessage(const sonvia::RegisterMessage& msg)
{
    if (msg.Block() == kRegisterBlock)
        ApplyPresetRegister(msg);
}

void CLmDeviceData::DecodeCtrlWord(std::span<const uint32_t>) {}

void CLmDeviceData::DecodeMeters(std::span<const uint32_t> words)
{
    if (words.empty())
        return;
    const uint32_t w0 = words[0];
    for (int i = 0; i < kMaxInputs; ++i) {
        SetReading(Inputs[i].Vum, w0, kMeterBits * i);
        // The compressor readings start at bit 10, after the two input levels: the second input
        // has its level in bits 5 to 9 and its compressor in 15 to 19.
        SetReading(Inputs[i].Comp.Vum, w0, 10 + kMeterBits * i);
    }
}

void CLmDeviceData::DecodeMeters2(std::span<const uint32_t> words)
{
    if (words.size() < 2)
        return;
    // Six readings need 30 bits, so one word holds all outputs. Types other than 65 update four
    // and leave the last two as they were.
    const int outputs = GetType() == 65 ? kMaxOutputs : 4;
    for (int j = 0; j < outputs; ++j) {
        SetReading(Outputs[j].Vum, words[0], kMeterBits * j);
        SetReading(Outputs[j].Comp.Vum, words[1], kMeterBits * j);
    }
}

void CLmDeviceData::DecodeMeters3(std::span<const uint32_t> words)
{
    if (words.size() < 2)
        return;
    for (int i = 0; i < kMaxInputs; ++i) {
        auto& bands = Inputs[i].DynamicEq.Bands;
        for (size_t b = 0; b < bands.size(); ++b) {
            // A band takes ten bits, input reading first: band 2 has bits 20 to 24 and 25 to 29.
            // Each input has its own word.
            const int pos = 2 * kMeterBits * static_cast<int>(b);
            SetReading(bands[b].InputVum, words[static_cast<size_t>(i)], pos);
            SetReading(bands[b].GainVum, words[static_cast<size_t>(i)], pos + kMeterBits);
        }
    }
}

void CLmDeviceData::DecodeAnalyserMeters(std::span<const uint32_t> words)
{
    if (words.size() >= 2)
        Utility.Rta.ApplyLevelWords(words[0], words[1]);
}

void CLmDeviceData::DecodeCtrlFlags(std::span<const uint32_t> words)
{
    if (!words.empty())
        CtrlData.DecodeFlags(words[0]);
}

void CLmDeviceData::DecodeSplMeter(std::span<const uint32_t> words)
{
    if (!words.empty())
        Utility.Ase.SetClock(words[0]);
}

bool CLmDeviceData::IsUploadComplete(int kind, int step) const
{
    // A full upload ends with the utility image; the four kinds below end with the step of their
    // own number. Unknown kinds count as complete.
    switch (kind) {
    case sonvia::kUploadFull:
    case sonvia::kUploadUtilityImage: return step == sonvia::kStepUtilityImage;
    case sonvia::kUploadConfig:
    case sonvia::kUploadSetupImage:
    case sonvia::kUploadUserNames:
    case sonvia::kUploadFactoryNames: return step == kind;
    default: return true;
    }
}

void CLmDeviceData::ApplyInputGanging()
{
    // A local copy keeps the table fixed while channels are overwritten.
    const CGanging table = InGang;
    sonvia::ApplyGanging(table, UsedInputs(), [this](int from, int to) { Inputs[to].CopyValues(Inputs[from]); });
}

void CLmDeviceData::ApplyOutputGanging()
{
    const CGanging table = OutGang;
    sonvia::ApplyGanging(table, UsedOutputs(), [this](int from, int to) { Outputs[to].CopyValues(Outputs[from]); });
}
