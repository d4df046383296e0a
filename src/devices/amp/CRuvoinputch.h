#pragma once

#include <span>

#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

// Input channel of an amplifier.
class CRuvoinputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 144;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 3820;

    CRuvoinputch() = default;
    CRuvoinputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
                 const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
                 const CDelay& delay);
    CRuvoinputch(const CRuvoinputch& other) : wxObject() { Copy(other); }
    CRuvoinputch& operator=(const CRuvoinputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
             const CRouting& routing, const CVum& vum, const CComp& comp, const CStaticEq& staticEq,
             const CDelay& delay);
    void Copy(const CRuvoinputch& other);
    // Values of every block but the routing; name, descriptors and counts stay.
    void CopyValues(const CRuvoinputch& other);
    void SetModified(uint8_t flag);
    // Level, routing, compressor, static EQ and delay; the meter is not clamped.
    bool ClampValues();
    // Routes by the block byte of the message.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // The channel's record of the setup image; bytes 12-47 are neither written nor read.
    void PackSetup(Record record) const;
    void UnpackSetup(ConstRecord record);

    void Save(wxOutputStream& out) const;
    // Takes the heads and the values; every parameter keeps its descriptor.
    void Load(wxInputStream& in);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseName Name;
    CLevel Level;
    CRouting Routing;
    CVum Vum;
    CComp Comp;
    CStaticEq StaticEq;
    CDelay Delay;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoinputch);
};
