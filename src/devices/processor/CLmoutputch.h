#pragma once

#include <span>

#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

// Output channel of a processor; its routing is the source selection (0 input A, 1 input B).
class CLmoutputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 152;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;
    // Bytes of the channel in a preset stream.
    static constexpr size_t kStreamSize = 4305;

    CLmoutputch() = default;
    // The crossover is taken by value: the caller's stays as it is.
    CLmoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CRouting& routing,
                const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum,
                const CComp& comp);
    CLmoutputch(const CLmoutputch& other) : wxObject() { Copy(other); }
    CLmoutputch& operator=(const CLmoutputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CRouting& routing,
             const CDelay& delay, CXover xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum,
             const CComp& comp);
    void Copy(const CLmoutputch& other);
    // Values of every block but the source selection; name, descriptors and counts stay.
    void CopyValues(const CLmoutputch& other);
    void SetModified(uint8_t flag);
    // Everything but the name and the meter; true when a value changed.
    bool ClampValues();
    // Routes by the block byte of the message; no message changes the source selection.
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
    CRouting Routing;
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmoutputch);
};
