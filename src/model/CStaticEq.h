#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/BlockIo.h"
#include "model/CParEq.h"

class wxTextOutputStream;
class wxXmlDocument;

// Static (parametric) EQ bank of a channel, block 8 of the channel's page: the count of
// bands in use, two bank parameters and seven band slots. The devices use bands 1 to 5;
// slots 6 and 7 are carried everywhere but addressed by no message.
class CStaticEq : public wxObject {
public:
    static constexpr int kBandSlots = 7;
    static constexpr int kTableBands = 5;
    static constexpr int kMaxBandCount = 6;
    static constexpr int kStreamSize = 2352;
    // The bank's region of a channel record in the setup image.
    static constexpr int kSetupSize = 60;
    static constexpr const char* kProcType = "peq";

    CStaticEq() = default;
    // Bands 1 to 5 come from the first five table entries; slots 6 and 7 stay default.
    CStaticEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
              const CBaseData& bankParam2, std::span<const CParEq> bands);
    CStaticEq(const CStaticEq& other) : wxObject() { Copy(other); }
    CStaticEq& operator=(const CStaticEq& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
             const CBaseData& bankParam2, std::span<const CParEq> bands);
    void Copy(const CStaticEq& other);
    // Values only; count, headers and descriptors stay.
    void CopyValues(const CStaticEq& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Registers 0..29 go to bands 1..5, 42 and 43 to the bank parameters; others ignored.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // The count into 0..6, the bank parameters, then bands 1..count.
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // The 60-byte region: word 0 holds the bank parameters, then words A and B of each
    // slot. Packing writes only the bank's fields; every other bit keeps its contents.
    void PackSetup(uint8_t* region) const;
    void UnpackSetup(const uint8_t* region);

    // EQ preset document "peq": seven cells, whatever the count.
    static bool ToXml(wxXmlDocument& doc, const CStaticEq& block);
    // Refused documents leave the target as it was.
    static bool FromXml(const wxXmlDocument& doc, CStaticEq& target);
    static bool LoadXmlFile(const wxString& path, CStaticEq& target);
    bool SaveXmlFile(const wxString& path) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    int32_t BandCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CParEq, kBandSlots> Bands;

private:
    wxDECLARE_DYNAMIC_CLASS(CStaticEq);
};
