#pragma once

#include <array>
#include <span>

#include "model/CXovEq.h"

class wxXmlDocument;

// Crossover block of an output channel: a filter count, two parameters of its own that
// no message reaches, and two filters. Both filters are always handled, whatever the
// count says; the output channel packs the filter words.
class CXover : public wxObject {
public:
    static constexpr int kFilters = 2;
    static constexpr int kStreamSize = 485;
    static constexpr const char* kProcType = "xov";

    CXover() = default;
    // Filters 1 and 2 come from the first two table entries; the count becomes 2.
    CXover(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
           const CBaseData& bankParam2, std::span<const CXovEq> filters);
    CXover(const CXover& other) : wxObject() { Copy(other); }
    CXover& operator=(const CXover& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
             const CBaseData& bankParam2, std::span<const CXovEq> filters);
    void Copy(const CXover& other);
    // Values only; the count, headers and descriptors stay.
    void CopyValues(const CXover& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Registers 0..2 go to filter 1, 3..5 to filter 2; others ignored.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // The bank parameters, then both filters; the count is not clamped.
    bool ClampValues();

    // EQ preset document "xov": two cells with "type", "freq" and "bypass".
    static bool ToXml(wxXmlDocument& doc, const CXover& block);
    // Refused documents leave the target as it was.
    static bool FromXml(const wxXmlDocument& doc, CXover& target);
    static bool LoadXmlFile(const wxString& path, CXover& target);
    bool SaveXmlFile(const wxString& path) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    int32_t FilterCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CXovEq, kFilters> Filters;

private:
    wxDECLARE_DYNAMIC_CLASS(CXover);
};
