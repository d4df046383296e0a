#pragma once

#include <wx/defs.h>

#include "editor/family/FamilyPage.h"

class CCoreDeviceData;
class CCoreinputch;
class CCoreoutputch;

namespace sonvia {

// What the satellite and subwoofer pages differ in: how many output ways they show and
// the colour of their frames.
struct CabinetTraits {
    int outputs;
    bool subwoofer;
};

inline constexpr CabinetTraits kSatelliteCabinet{2, false};
inline constexpr CabinetTraits kSubwooferCabinet{1, true};

// Satellite frames take the device model's colour, subwoofer frames are green.
wxColour SatelliteFrameColour(int type);
wxColour SubwooferFrameColour(int type);

// A loudspeaker page's row: the state strip at the left of a horizontal top sizer, the
// cabinet's frame colour, the page's token and timer.
constexpr PageRow SpeakerPageRow(const CabinetTraits& cabinet, const char* token, PageTimer timer)
{
    return {true, wxHORIZONTAL, cabinet.subwoofer ? &SubwooferFrameColour : &SatelliteFrameColour, token, timer};
}

// Base of the loudspeaker pages: the family page over the loudspeaker core's channels.
class SpeakerPage : public FamilyPage {
public:
    virtual const CabinetTraits& Cabinet() const = 0;

protected:
    // The loudspeaker core's channels; null when the device data are of another kind.
    CCoreDeviceData* CoreData() const;
    CCoreinputch* Input() const;
    CCoreoutputch* Output(int index) const;

    // The main row of an EQ page, for its section and graph.
    wxBoxSizer* AddSectionRow();

private:
    wxDECLARE_ABSTRACT_CLASS(SpeakerPage);
};

} // namespace sonvia

// A thin loudspeaker page class registered by name: a base page, its cabinet, token and
// timer.
#define SONVIA_SPEAKER_PAGE(Name, Base, CabinetRow, Token, Timer)                                     \
    class Name : public Base {                                                                        \
    public:                                                                                           \
        const sonvia::CabinetTraits& Cabinet() const override { return CabinetRow; }                  \
        const sonvia::PageRow& Row() const override                                                   \
        {                                                                                             \
            static constexpr sonvia::PageRow row =                                                    \
                sonvia::SpeakerPageRow(CabinetRow, Token, sonvia::PageTimer::Timer);                  \
            return row;                                                                               \
        }                                                                                             \
                                                                                                      \
    private:                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                \
    };
