#pragma once
// What the desktop faces read and write of a device's data, whatever its family: the
// channels' Mute parameters, the group parameter, the live flag bits and the channel-pair
// modes. One adapter per device-data family; a family without one still gets the group
// from the shared device-data interface.
#include <memory>

#include <wx/string.h>

#include "model/CBaseData.h"

class CDeviceData;
class wxClassInfo;

namespace sonvia {

class FaceData {
public:
    virtual ~FaceData() = default;

    // The Mute parameter of input or output channel `index` (from 0); null when the
    // device has no such channel.
    virtual CBaseData* Mute(bool input, int index) = 0;
    // Configuration parameter 3.
    virtual CBaseData* Group() = 0;
    // A bit of the family's live flag words as the faces number them: amplifier and
    // processor, bits 0 to 15 of the flag word (two per channel, inputs first) and 16, 17
    // the amplifier's pair protection; loudspeakers, bits 16 to 23 of the control word.
    virtual bool Flag(int bit) const = 0;
    // Mode of channel pair 1 (1-2) or 2 (3-4): 0 stereo, 1 parallel, 2 bridge.
    virtual int PairMode(int pair) const
    {
        (void)pair;
        return 0;
    }
};

using FaceDataMaker = std::unique_ptr<FaceData> (*)(CDeviceData& data);

// The adapter of the data's family (the most derived class registered wins); null without
// data.
std::unique_ptr<FaceData> MakeFaceData(CDeviceData* data);
// Adds the adapter of a device-data class and its subclasses.
void RegisterFaceData(wxClassInfo* dataClass, FaceDataMaker make);

// The adapter of a family whose data keeps the shared member names: `Config.CfgGroup`,
// `Inputs[i].Level.Mute`, `Outputs[i].Level.Mute`, `UsedInputs()`, `UsedOutputs()`.
// `Flags` answers the family's flag bits (bool Flags::Get(const D&, int bit)).
template <typename D, typename Flags>
class FamilyFaceData : public FaceData {
public:
    explicit FamilyFaceData(D& data) : m_data(data) {}

    CBaseData* Mute(bool input, int index) override
    {
        if (index < 0)
            return nullptr;
        if (input)
            return index < m_data.UsedInputs() ? &m_data.Inputs[index].Level.Mute : nullptr;
        return index < m_data.UsedOutputs() ? &m_data.Outputs[index].Level.Mute : nullptr;
    }
    CBaseData* Group() override { return &m_data.Config.CfgGroup; }
    bool Flag(int bit) const override { return Flags::Get(m_data, bit); }
    int PairMode(int pair) const override { return Flags::PairMode(m_data, pair); }

    static std::unique_ptr<FaceData> Make(CDeviceData& data)
    {
        return std::make_unique<FamilyFaceData>(static_cast<D&>(data));
    }

private:
    D& m_data;
};

// Two flag bits a channel, inputs from bit 0 and outputs from bit 2 x inputs: the first
// (even) bit in Flag1, the second in Flag2, as the amplifier and processor control data
// keep them.
template <typename Ctrl>
bool PairedChannelFlag(const Ctrl& ctrl, int inputs, int outputs, int bit)
{
    if (bit < 0)
        return false;
    const int channel = bit / 2;
    const bool second = bit % 2 != 0;
    if (channel < inputs)
        return (second ? ctrl.InputFlag2[channel] : ctrl.InputFlag1[channel]) != 0;
    if (channel - inputs < outputs)
        return (second ? ctrl.OutputFlag2[channel - inputs] : ctrl.OutputFlag1[channel - inputs]) != 0;
    return false;
}

} // namespace sonvia
