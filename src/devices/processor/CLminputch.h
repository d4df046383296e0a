#pragma once

#include <span>

#include "model/CBaseName.h"
#include "model/CCompbig.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CGeq28.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"

// Input channel of a processor.
class CLminputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 312;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 12995;

    CLminputch() = default;
    CLminputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
               const CRouting& routing, const CVum& vum, const CCompbig& comp, const CGeq28& geq,
               const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CDelay& delay);
    CLminputch(const CLminputch& other) : wxObject() { Copy(other); }
    CLminputch& operator=(const CLminputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CLevel& level,
             const CRouting& routing, const CVum& vum, const CCompbig& comp, const CGeq28& geq,
             const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CDelay& delay);
    void Copy(const CLminputch& other);
    // Values of every block, the routing included; name, descriptors and counts stay.
    void CopyValues(const CLminputch& other);
    void SetModified(uint8_t flag);
    // Everything but the name and the meters; true when a value changed.
    bool ClampValues();
    // Routes by the block byte of the message.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // The channel's record of the setup image; bytes 12-47 are neither written nor read.
    void PackSetup(Record record) const;
    // A name length of 0 first becomes 12.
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
    CCompbig Comp;
    CGeq28 Geq;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CDelay Delay;

private:
    wxDECLARE_DYNAMIC_CLASS(CLminputch);
};
