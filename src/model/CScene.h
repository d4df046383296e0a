#pragma once

#include <array>
#include <span>

#include "model/CBaseName.h"
#include "model/CSingleScene.h"

// One scene program: its name, its number, whether the scheduler runs it, and 16 events.
// Its image is the program's 180-byte record of the utility image: the name, 36 bytes the
// program leaves alone, the number word, then the event records.
class CScene : public sonvia::TableBlock<CScene, 180> {
public:
    static constexpr int kEvents = 16;
    static constexpr size_t kWordOffset = 48;
    static constexpr size_t kEventOffset = 52;

    CScene() = default;
    CScene(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
           const CBaseData& programIndex, const CBaseData& sceneActive, std::span<const CSingleScene, kEvents> events)
    {
        Set(header, display, name, programIndex, sceneActive, events);
    }
    CScene(const CScene& other) : TableBlock() { Copy(other); }
    CScene& operator=(const CScene& other)
    {
        Copy(other);
        return *this;
    }

    // The events keep the positions the table gives them.
    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
             const CBaseData& programIndex, const CBaseData& sceneActive,
             std::span<const CSingleScene, kEvents> events);
    // Everything, then the events are numbered 0 to 15.
    void Copy(const CScene& other);
    void SetModified(uint8_t flag);

    wxString GetName() const { return Name.GetName(); }

    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    // Name, number word and events; bytes 12-47 and the words' other bits keep their contents.
    void PackImage(Image at) const;
    // A name length of 0 first becomes 12.
    void UnpackImage(ConstImage at);

    CBaseName Name;
    CBaseData ProgramIndex;
    CBaseData SceneActive;
    std::array<CSingleScene, kEvents> Events;

    static constexpr int kStreamSize = 6048;

private:
    wxDECLARE_DYNAMIC_CLASS(CScene);
};

template <>
struct sonvia::BlockTable<CScene> {
    static constexpr std::array<ParamField<CScene>, 2> kFields{{
        {&CScene::ProgramIndex, -1, 1, 12, 0, 5},
        {&CScene::SceneActive, -1, 1, 12, 5, 1},
    }};
    static constexpr std::tuple kParts{
        Bands<CScene, CSingleScene, CScene::kEvents>{&CScene::Events, CScene::kEventOffset, false}};
};
