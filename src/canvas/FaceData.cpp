#include "canvas/FaceData.h"

#include <vector>

#include "devices/CDeviceData.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"

namespace sonvia {

namespace {

// Bits 16 to 23 of the heartbeat word, as the core keeps them.
struct CoreFlags {
    static bool Get(const CCoreDeviceData& d, int bit)
    {
        const int i = bit - 16;
        return i >= 0 && i < CCoreCtrlData::kStatusFlags && d.CtrlData.StatusFlags[i] != 0;
    }
    static int PairMode(const CCoreDeviceData&, int) { return 0; }
};

struct RuvoFlags {
    static bool Get(const CRuvoDeviceData& d, int bit)
    {
        // Bits 16 and 17 of the control word: protection of pair 1-2 and of pair 3-4.
        if (bit == 16)
            return d.CtrlData.Protect[0] != 0;
        if (bit == 17)
            return d.CtrlData.Protect[2] != 0;
        return bit < 16 && PairedChannelFlag(d.CtrlData, CRuvoCtrlData::kChannels, CRuvoCtrlData::kChannels, bit);
    }
    static int PairMode(const CRuvoDeviceData& d, int pair)
    {
        return pair == 1 ? d.Ch12Mode.value : pair == 2 ? d.Ch34Mode.value : 0;
    }
};

// Inputs A and B in bits 0 to 3, output n in bits 2n + 2 and 2n + 3; the first flag in the
// even bit.
struct LmFlags {
    static bool Get(const CLmDeviceData& d, int bit)
    {
        if (bit < 0 || bit >= CLmCtrlData::kFlags)
            return false;
        const bool second = bit % 2 != 0;
        const int channel = bit / 2;
        if (channel < 2)
            return (second ? d.CtrlData.InSecond[channel] : d.CtrlData.InFirst[channel]) != 0;
        return (second ? d.CtrlData.OutSecond[channel - 2] : d.CtrlData.OutFirst[channel - 2]) != 0;
    }
    static int PairMode(const CLmDeviceData&, int) { return 0; }
};

// Any other family: the group through the shared interface (configuration parameter 3,
// register 26 of the configuration page, as every family's record has it), no channels.
class SharedFaceData : public FaceData {
public:
    explicit SharedFaceData(CDeviceData& data) : m_data(data)
    {
        m_group.VscpInfo = CVscpInfo(0x0001, 26, 1);
        m_group.GlobalInfo = CGlobalInfo(0, 1, 1, 0, 32, 0);
    }
    CBaseData* Mute(bool, int) override { return nullptr; }
    CBaseData* Group() override
    {
        m_group.value = m_data.GetConfigValue3();
        return &m_group;
    }
    bool Flag(int) const override { return false; }

private:
    CDeviceData& m_data;
    CBaseData m_group;
};

struct Entry {
    wxClassInfo* dataClass;
    FaceDataMaker make;
};

std::vector<Entry>& Registry()
{
    static std::vector<Entry> entries{
        {wxCLASSINFO(CCoreDeviceData), &FamilyFaceData<CCoreDeviceData, CoreFlags>::Make},
        {wxCLASSINFO(CRuvoDeviceData), &FamilyFaceData<CRuvoDeviceData, RuvoFlags>::Make},
        {wxCLASSINFO(CLmDeviceData), &FamilyFaceData<CLmDeviceData, LmFlags>::Make},
    };
    return entries;
}

// Steps from a class up to a base.
int Depth(const wxClassInfo* from, const wxClassInfo* base)
{
    int depth = 0;
    for (const wxClassInfo* c = from; c && c != base; c = c->GetBaseClass1())
        ++depth;
    return depth;
}

} // namespace

void RegisterFaceData(wxClassInfo* dataClass, FaceDataMaker make)
{
    if (dataClass && make)
        Registry().push_back({dataClass, make});
}

std::unique_ptr<FaceData> MakeFaceData(CDeviceData* data)
{
    if (data == nullptr)
        return nullptr;
    const Entry* best = nullptr;
    for (const Entry& e : Registry())
        if (data->IsKindOf(e.dataClass) &&
            (!best || Depth(e.dataClass, nullptr) > Depth(best->dataClass, nullptr)))
            best = &e;
    if (best)
        return best->make(*data);
    return std::make_unique<SharedFaceData>(*data);
}

} // namespace sonvia
