#pragma once

#include <span>

#include "model/CAse.h"
#include "model/CGanging.h"
#include "model/CMute.h"
#include "model/CRta.h"

// The device-wide part of a processor: analyser, scheduled scenes, two mute blocks and the
// input and output ganging tables. Its image is the 860-byte utility image (the gangings
// travel in the setup image instead).
class CLmUtility : public wxObject {
public:
    static constexpr size_t kImageSize = 860;
    static constexpr size_t kStreamSize = 30696;
    using Image = std::span<uint8_t, kImageSize>;
    using ConstImage = std::span<const uint8_t, kImageSize>;

    CLmUtility() = default;
    CLmUtility(const CGlobalInfo& header, const CGraphInfo& display, const CRta& rta, const CAse& ase,
               const CMute& mute1, const CMute& mute2, const CGanging& inGang, const CGanging& outGang)
    {
        Set(header, display, rta, ase, mute1, mute2, inGang, outGang);
    }
    CLmUtility(const CLmUtility& other) : wxObject() { Copy(other); }
    CLmUtility& operator=(const CLmUtility& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CRta& rta, const CAse& ase,
             const CMute& mute1, const CMute& mute2, const CGanging& inGang, const CGanging& outGang);
    void Copy(const CLmUtility& other);
    void SetModified(uint8_t flag);

    void Save(wxOutputStream& out) const;
    // Takes the heads, the scene names and the values; descriptors stay.
    void Load(wxInputStream& in);

    // Analyser, scheduler and mutes; unnamed bits and bytes keep what the image held.
    void PackImage(Image image) const;
    void UnpackImage(ConstImage image);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CRta Rta;
    CAse Ase;
    CMute Mute[2];
    CGanging InGang;
    CGanging OutGang;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmUtility);
};
