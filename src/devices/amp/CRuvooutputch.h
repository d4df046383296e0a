#pragma once

#include <span>

#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

// Output channel of an amplifier.
class CRuvooutputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 200;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 6927;

    CRuvooutputch() = default;
    // The crossover is taken by value: the caller's stays as it is.
    CRuvooutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CDelay& delay,
                  CXover xover, const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CLevel& level,
                  const CVum& vum, const CComp& comp);
    CRuvooutputch(const CRuvooutputch& other) : wxObject() { Copy(other); }
    CRuvooutputch& operator=(const CRuvooutputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CDelay& delay,
             CXover xover, const CStaticEq& staticEq, const CDynamicEq& dynamicEq, const CLevel& level,
             const CVum& vum, const CComp& comp);
    void Copy(const CRuvooutputch& other);
    // Values of every block; name, descriptors and counts stay.
    void CopyValues(const CRuvooutputch& other);
    void SetModified(uint8_t flag);
    // Delay, crossover, static EQ, dynamic EQ, level and compressor; the meter is not clamped.
    bool ClampValues();
    // Routes by the block byte of the message; no message reaches the name.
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
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CDynamicEq DynamicEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvooutputch);
};
