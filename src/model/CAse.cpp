#include "model/CAse.h"

#include "util/Bits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CAse, wxObject);

void CAse::SetClock(uint32_t word)
{
    using sonvia::UnpackBits;
    ClockHour.value = static_cast<int32_t>(UnpackBits(word, 0, 5));
    ClockMinute.value = static_cast<int32_t>(UnpackBits(word, 5, 6));
    ClockDay.value = static_cast<int32_t>(UnpackBits(word, 11, 6));
    ClockMonth.value = static_cast<int32_t>(UnpackBits(word, 17, 4));
    ClockYear.value = static_cast<int32_t>(UnpackBits(word, 21, 8));
}
