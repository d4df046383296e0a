/*
 * Copies, streams and packs a scene program as a whole: each operation handles the head or name
 * first, then the two table parameters, then the events. The name needs its own steps because the
 * parameter table does not list it. Save and Load must keep the same order, since the stream is
 * read back purely by position.
 */
#include "model/CScene.h"

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(CScene, wxObject);

namespace {
using SceneTable = sonvia::BlockTable<CScene>;
} // namespace

void CScene::Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                 const CBaseData& programIndex, const CBaseData& sceneActive,
                 std::span<const CSingleScene, kEvents> events)
{
    GlobalInfo = header;
    GraphInfo = display;
    Name.Copy(name);
    ProgramIndex.Copy(programIndex);
    SceneActive.Copy(sceneActive);
    std::copy(events.begin(), events.end(), Events.begin());
}

void CScene::Copy(const CScene& other)
{
    if (&other == this)
        return;
    Set(other.GlobalInfo, other.GraphInfo, other.Name, other.ProgramIndex, other.SceneActive, other.Events);
    // Overwrites the positions that came with the source events, so each index matches its array
    // slot again. A self-copy returns earlier and leaves the indices as they are.
    for (int e = 0; e < kEvents; ++e)
        Events[static_cast<size_t>(e)].Index = e;
}

void CScene::SetModified(uint8_t flag)
{
    GlobalInfo.modified = flag;
    Name.GlobalInfo.modified = flag;
    sonvia::SetParamsModified(*this, SceneTable::kFields, flag);
    for (CSingleScene& e : Events)
        e.SetModified(flag);
}

void CScene::Save(wxOutputStream& out) const
{
    sonvia::SaveHead(out, GlobalInfo, GraphInfo);
    Name.Save(out);
    sonvia::SaveParams(*this, SceneTable::kFields, out);
    for (const CSingleScene& e : Events)
        e.Save(out);
}

void CScene::Load(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    Name.Load(in);
    sonvia::LoadParams(*this, SceneTable::kFields, in);
    for (CSingleScene& e : Events)
        e.Load(in);
}

void CScene::PackImage(Image at) const
{
    // Writes all 12 name bytes whatever Name.length says.
    std::memcpy(at.data(), Name.text, sonvia::kNameLength);
    sonvia::PackParams(*this, SceneTable::kFields, at);
    // Event records lie 8 bytes apart from offset 52: event 15 starts at 52 + 8 * 15 = 172 and
    // ends with the 180-byte image.
    for (size_t e = 0; e < Events.size(); ++e)
        Events[e].PackImage(at.subspan(kEventOffset + CSingleScene::kImageBytes * e).first<CSingleScene::kImageBytes>());
}

void CScene::UnpackImage(ConstImage at)
{
    // With a length of 0 the copy below would take no characters from the image.
    if (Name.length == 0)
        Name.length = sonvia::kNameLength;
    // Only as many bytes as the clamped length are replaced; the rest of Name.text keeps its
    // contents.
    std::memcpy(Name.text, at.data(), static_cast<size_t>(sonvia::ClampNameLength(Name.length)));
    sonvia::UnpackParams(*this, SceneTable::kFields, at);
    for (size_t e = 0; e < Events.size(); ++e)
        Events[e].UnpackImage(
            at.subspan(kEventOffset + CSingleScene::kImageBytes * e).first<CSingleScene::kImageBytes>());
}
