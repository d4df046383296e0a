#pragma once

#include <span>

#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CLevel.h"
#include "model/CRouting.h"
#include "model/CStaticEq.h"
#include "model/CVum.h"
#include "model/CXover.h"

class wxTextOutputStream;

// Output channel of a loudspeaker-core device.
class CCoreoutputch : public wxObject {
public:
    static constexpr size_t kRecordSize = 104;
    using Record = std::span<uint8_t, kRecordSize>;
    using ConstRecord = std::span<const uint8_t, kRecordSize>;

    CCoreoutputch() = default;
    CCoreoutputch(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing, const CDelay& delay,
                  CXover xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum, const CComp& comp);
    CCoreoutputch(const CCoreoutputch& other) : wxObject() { Copy(other); }
    CCoreoutputch& operator=(const CCoreoutputch& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CRouting& routing, const CDelay& delay,
             const CXover& xover, const CStaticEq& staticEq, const CLevel& level, const CVum& vum,
             const CComp& comp);
    void Copy(const CCoreoutputch& other);
    void CopyValues(const CCoreoutputch& other);
    void SetModified(uint8_t flag);
    // A Level value out of its limits is corrected without counting as a change.
    bool ClampValues();
    // Routes by the block byte of the message; the routing block takes none.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // The 104-byte output record of the setup image.
    void PackSetup(Record record) const;
    void UnpackSetup(ConstRecord record);

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ExportSource(wxTextOutputStream& out) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CRouting Routing;
    CDelay Delay;
    CXover Xover;
    CStaticEq StaticEq;
    CLevel Level;
    CVum Vum;
    CComp Comp;

    static constexpr int kStreamSize = 4210;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreoutputch);
};
