/*
 * Splits the amplifier's live words into bit fields and stores them in the value members of the
 * inputs, outputs, Config and CtrlData. The three meter decoders need two words and send five-bit
 * fields through SetReading, while the status, flag and control decoders need just one.
 * DecodeMeters2 also depends on the device type, so the type has to be set before its readings for
 * the third and fourth output count. GetOverloadText turns the flags stored by DecodeStatusWord
 * into text.
 */
#include "devices/amp/CRuvoDeviceData.h"
#include "util/Bits.h"

// Live meter, status and flag words. Each decode stores plain values; words missing from
// a short event leave what they would have set as it was.

namespace {

using sonvia::UnpackBits;

constexpr int kMeterBits = 5;

// A reading is five bits wide, so it ranges from 0 to 31, and six of them fit in one word at
// positions 0 to 25.
void SetReading(CVum& meter, uint32_t word, int pos)
{
    meter.Reading.value = static_cast<int32_t>(UnpackBits(word, pos, kMeterBits));
}

bool IsFourChannelType(int type)
{
    return type == 71 || type == 72;
}

} // namespace

void CRuvoDeviceData::DecodeMeters(std::span<const uint32_t> words)
{
    if (words.size() < 2)
        return;
    const uint32_t w0 = words[0];
    const uint32_t w1 = words[1];
    // Four inputs take positions 0, 5, 10 and 15, which is why the compressor readings start at 20
    // and carry on in the second word.
    for (int i = 0; i < kMaxChannels; ++i)
        SetReading(Inputs[i].Vum, w0, kMeterBits * i);
    SetReading(Inputs[0].Comp.Vum, w0, 20);
    SetReading(Inputs[1].Comp.Vum, w0, 25);
    SetReading(Inputs[2].Comp.Vum, w1, 0);
    SetReading(Inputs[3].Comp.Vum, w1, 5);
}

void CRuvoDeviceData::DecodeMeters2(std::span<const uint32_t> words)
{
    if (words.size() < 2)
        return;
    const uint32_t w0 = words[0];
    const uint32_t w1 = words[1];
    SetReading(Outputs[0].Vum, w0, 0);
    SetReading(Outputs[1].Vum, w0, 5);
    SetReading(Outputs[0].Comp.Vum, w0, 20);
    SetReading(Outputs[1].Comp.Vum, w0, 25);
    // For other types the last two outputs keep their earlier readings, and the second word goes
    // unread.
    if (!IsFourChannelType(GetType()))
        return;
    SetReading(Outputs[2].Vum, w0, 10);
    SetReading(Outputs[3].Vum, w0, 15);
    SetReading(Outputs[2].Comp.Vum, w1, 0);
    SetReading(Outputs[3].Comp.Vum, w1, 5);
}

void CRuvoDeviceData::DecodeMeters3(std::span<const uint32_t> words)
{
    if (words.size() < 2)
        return;
    const uint32_t page = UnpackBits(words[0], 0, 2);
    // Two bits can hold 0 to 3, but only pages 0 and 1 lead to one of the four outputs; a higher
    // page would index past them.
    if (page > 1)
        return;
    // The first output of the page from w0 (after the page bits), the second from w1.
    const int firstPos[2] = {2, 0};
    for (int k = 0; k < 2; ++k) {
        // On page 1, k = 0 fills Outputs[2] from the first word and k = 1 fills Outputs[3] from
        // the second.
        CRuvooutputch& out = Outputs[2 * page + static_cast<uint32_t>(k)];
        int pos = firstPos[k];
        // A band takes ten bits, input reading first. For the first output of a page, band 0 is
        // read at bits 2 and 7, band 1 at 12 and 17.
        for (CDynEq& band : out.DynamicEq.Bands) {
            SetReading(band.InputVum, words[static_cast<size_t>(k)], pos);
            SetReading(band.GainVum, words[static_cast<size_t>(k)], pos + kMeterBits);
            pos += 2 * kMeterBits;
        }
    }
}

void CRuvoDeviceData::DecodeStatusWord(std::span<const uint32_t> words)
{
    if (words.empty())
        return;
    const uint32_t w = words[0];
    // For example, 0x0153 gives supply 3, temperature 5, overload A set and overload B clear.
    Config.CfgSupply.value = static_cast<int32_t>(UnpackBits(w, 0, 4));
    Config.CfgOverloadA.value = static_cast<int32_t>(UnpackBits(w, 8, 1));
    Config.CfgOverloadB.value = static_cast<int32_t>(UnpackBits(w, 9, 1));
    Config.CfgTemp.value = static_cast<int32_t>(UnpackBits(w, 4, 4));
}

void CRuvoDeviceData::DecodeCtrlFlags(std::span<const uint32_t> words)
{
    if (!words.empty())
        CtrlData.DecodeFlags(words[0]);
}

void CRuvoDeviceData::DecodeCtrlWord(std::span<const uint32_t> words)
{
    if (words.empty())
        return;
    // Heartbeat bytes: type code, flags, status; only the status byte counts.
    const uint32_t status = UnpackBits(words[0], 16, 8);
    // One status bit covers a pair of channels: status 2 clears Protect[0] and Protect[1] and sets
    // Protect[2] and Protect[3].
    CtrlData.Protect[0] = CtrlData.Protect[1] = status & 1;
    CtrlData.Protect[2] = CtrlData.Protect[3] = (status >> 1) & 1;
}

// The first argument is ignored, and every selector other than 0 reads overload B.
wxString CRuvoDeviceData::GetOverloadText(int, int selector) const
{
    const CBaseData& flag = selector == 0 ? Config.CfgOverloadA : Config.CfgOverloadB;
    return flag.value != 0 ? "OVERLOAD" : "Normal";
}
