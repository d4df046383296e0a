/*
 * Carries the utility part in three forms: copies in memory, the preset stream and the 860-byte
 * image. The stream holds both heads and all the blocks, while the image holds the analyser, the
 * scheduler and the two mutes. Save and Load have to visit the blocks in the same order, because
 * each one starts reading where the one before it stopped.
 */
#include "devices/processor/CLmUtility.h"

#include "model/BlockIo.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmUtility, wxObject);

// Stops the build when a block's stream size changes but the total does not; mute and ganging
// count twice.
static_assert(CLmUtility::kStreamSize == CGlobalInfo::kStreamSize + CGraphInfo::kStreamSize + CRta::kStreamSize +
                                             CAse::kStreamSize + 2 * CMute::kStreamSize + 2 * CGanging::kStreamSize);
// These checks keep the scheduler right behind the analyser, the first mute right behind the
// scheduler, and the end of the second mute at byte 860.
static_assert(CRta::kUtilityOffset + CRta::kImageBytes == CAse::kUtilityOffset);
static_assert(CAse::kUtilityOffset + CAse::kImageBytes == CMute::kUtilityOffset[0]);
static_assert(CMute::kUtilityOffset[1] + CMute::kImageBytes == CLmUtility::kImageSize);

void CLmUtility::Set(const CGlobalInfo& header, const CGraphInfo& display, const CRta& rta, const CAse& ase,
                     const CMute& mute1, const CMute& mute2, const CGanging& inGang, const CGanging& outGang)
{
    GlobalInfo = header;
    GraphInfo = display;
    Rta.Copy(rta);
    Ase.Copy(ase);
    Mute[0].Copy(mute1);
    Mute[1].Copy(mute2);
    InGang.Copy(inGang);
    OutGang.Copy(outGang);
}

void CLmUtility::Copy(const CLmUtility& other)
{
    // Going through Set keeps construction, copying and assignment on one list of members.
    if (&other != this)
        Set(other.GlobalInfo, other.GraphInfo, other.Rta, other.Ase, other.Mute[0], other.Mute[1], other.InGang,
            other.OutGang);
}

void CLmUtility::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Rta.SetModified(flag);
    Ase.SetModified(flag);
    for (CMute& m : Mute)
        m.SetModified(flag);
    InGang.SetModified(flag);
    OutGang.SetModified(flag);
}

void CLmUtility::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Rta.Save(out);
    Ase.Save(out);
    for (const CMute& m : Mute)
        m.Save(out);
    InGang.Save(out);
    OutGang.Save(out);
}

void CLmUtility::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Rta.Load(in);
    Ase.Load(in);
    for (CMute& m : Mute)
        m.Load(in);
    InGang.Load(in);
    OutGang.Load(in);
}

void CLmUtility::PackImage(Image image) const
{
    // Offset and length are template arguments, so a block reaching past the image fails to
    // compile.
    Rta.PackImage(image.subspan<CRta::kUtilityOffset, CRta::kImageBytes>());
    Ase.PackImage(image.subspan<CAse::kUtilityOffset, CAse::kImageBytes>());
    Mute[0].PackImage(image.subspan<CMute::kUtilityOffset[0], CMute::kImageBytes>());
    Mute[1].PackImage(image.subspan<CMute::kUtilityOffset[1], CMute::kImageBytes>());
}

void CLmUtility::UnpackImage(ConstImage image)
{
    // Heads and gangings keep their values, as the image has no place for them.
    Rta.UnpackImage(image.subspan<CRta::kUtilityOffset, CRta::kImageBytes>());
    Ase.UnpackImage(image.subspan<CAse::kUtilityOffset, CAse::kImageBytes>());
    Mute[0].UnpackImage(image.subspan<CMute::kUtilityOffset[0], CMute::kImageBytes>());
    Mute[1].UnpackImage(image.subspan<CMute::kUtilityOffset[1], CMute::kImageBytes>());
}
