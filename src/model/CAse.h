#pragma once

#include <array>
#include <span>

#include "model/CScene.h"

class wxXmlDocument;

// The scheduler of the processor's scene programs: its switch, the running program, the
// device clock (hour, minute, day of the month, month from 0, years since 1900) and four
// programs. Its image is the scheduler region of the utility image (bytes 128 to 851): the
// switch word, then the four program records. The clock is neither packed nor clamped;
// the scheduler has no clamp of its own in the processor.
class CAse : public sonvia::TableBlock<CAse, 724> {
public:
    static constexpr int kScenes = 4;
    static constexpr size_t kSceneOffset = 4;
    static constexpr size_t kUtilityOffset = 128;

    CAse() = default;
    CAse(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& aseActive,
         const CBaseData& aseSceneActive, const CBaseData& clockHour, const CBaseData& clockMinute,
         const CBaseData& clockDay, const CBaseData& clockMonth, const CBaseData& clockYear,
         std::span<const CScene, kScenes> scenes)
    {
        Set(header, display, aseActive, aseSceneActive, clockHour, clockMinute, clockDay, clockMonth, clockYear,
            scenes);
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& aseActive,
             const CBaseData& aseSceneActive, const CBaseData& clockHour, const CBaseData& clockMinute,
             const CBaseData& clockDay, const CBaseData& clockMonth, const CBaseData& clockYear,
             std::span<const CScene, kScenes> scenes)
    {
        Assign(header, display,
               {&aseActive, &aseSceneActive, &clockHour, &clockMinute, &clockDay, &clockMonth, &clockYear});
        for (size_t p = 0; p < Scenes.size(); ++p)
            Scenes[p].Copy(scenes[p]);
    }

    // The "splm" preset document of the scheduler: the switch, the running program and,
    // per program, its name, its active flag and its 16 events. Reading takes raw values
    // into a copy and applies it only when the whole document was read; a program number
    // outside 0..3 or an event number outside 0..15 fails the read.
    static bool ToXml(wxXmlDocument& doc, const CAse& block);
    static bool FromXml(const wxXmlDocument& doc, CAse& target);
    static bool LoadXmlFile(const wxString& path, CAse& target);
    bool SaveXmlFile(const wxString& path) const;

    // The device's clock word: hour bits 0-4, minute 5-10, day 11-16, month 17-20, year
    // 21-28, stored as read.
    void SetClock(uint32_t word);

    CBaseData AseActive;
    CBaseData AseSceneActive;
    CBaseData ClockHour;
    CBaseData ClockMinute;
    CBaseData ClockDay;
    CBaseData ClockMonth;
    CBaseData ClockYear;
    std::array<CScene, kScenes> Scenes;

    static constexpr int kStreamSize = 24556;

private:
    wxDECLARE_DYNAMIC_CLASS(CAse);
};

// Registers 0 and 1 are the only ones the panels send; the clock has no place in the image.
template <>
struct sonvia::BlockTable<CAse> {
    static constexpr std::array<ParamField<CAse>, 7> kFields{{
        {&CAse::AseActive, 0, 1, 0, 0, 1},
        {&CAse::AseSceneActive, 1, 1, 0, 1, 3},
        {&CAse::ClockHour, -1, 1, -1, 0, 0},
        {&CAse::ClockMinute, -1, 1, -1, 0, 0},
        {&CAse::ClockDay, -1, 1, -1, 0, 0},
        {&CAse::ClockMonth, -1, 1, -1, 0, 0},
        {&CAse::ClockYear, -1, 1, -1, 0, 0},
    }};
    static constexpr std::tuple kParts{Bands<CAse, CScene, CAse::kScenes>{&CAse::Scenes, CAse::kSceneOffset, false}};
};
