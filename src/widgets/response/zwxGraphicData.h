#pragma once

#include <wx/object.h>

#include "widgets/response/ObjectArray.h"

// One curve point: a frequency in Hz and a value, dB on a magnitude curve and degrees on
// a phase curve.
class zwxGraphicData : public wxObject {
public:
    zwxGraphicData() = default;
    zwxGraphicData(double frequency_, double value_) : frequency(frequency_), value(value_) {}
    zwxGraphicData(const zwxGraphicData& other) : wxObject(), frequency(other.frequency), value(other.value) {}
    zwxGraphicData& operator=(const zwxGraphicData& other)
    {
        frequency = other.frequency;
        value = other.value;
        return *this;
    }

    double frequency = 0.0;
    double value = 0.0;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxGraphicData);
};

// A curve: the points in order of frequency, owned by the array.
class zwxGraphicDataArray : public sonvia::ObjectArray<zwxGraphicData> {};
