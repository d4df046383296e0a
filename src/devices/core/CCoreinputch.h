#pragma once

#include <span>

#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

class wxTextOutputStream;

// Input channel of a loudspeaker-core device.
class CCoreinputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 164;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;

    CCoreinputch() = default;
    CCoreinputch(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level, const CRouting& routing,
                 const CVum& vum, const CComp& comp, const CStaticEq& staticEq, const CDynamicEq& dynamicEq,
                 const CDelay& delay);
    CCoreinputch(const CCoreinputch& other) : wxObject() { Copy(other); }
    CCoreinputch& operator=(const CCoreinputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CLevel& level, const CRouting& routing,
             const CVum& vum, const CComp& comp, const CStaticEq& staticEq, const CDynamicEq& dynamicEq,
             const CDelay& delay);
    void Copy(const CCoreinputch& other);
    void CopyValues(const CCoreinputch& other);
    void SetModified(uint8_t flag);
    bool ClampValues();
    // Routes by the block byte of the message.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // The 164-byte input record of the setup image; bytes 24-39 are neither written nor read.
    void PackSetup(Record record) const;
    void UnpackSetup(ConstRecord record);

    void Save(wxOutputStream& out) const;
    // The level block's header and Gain (the analog input gain) keep their values.
    void Load(wxInputStream& in);
    void ExportSource(wxTextOutputStream& out) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CLevel Level;
    CRouting Routing;
    CVum Vum;
    CComp Comp;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CDelay Delay;

    static constexpr int kStreamSize = 6429;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreinputch);
};
