#pragma once

#include <wx/colour.h>
#include <wx/object.h>

#include "widgets/response/zwxGraphicData.h"

// One curve as the plot keeps it: its own copies of the points and how to draw them.
class zwxGraphicCurveData : public wxObject {
public:
    zwxGraphicCurveData() = default;
    zwxGraphicCurveData(const zwxGraphicDataArray& points_, const wxColour& colour_, int penWidth_, int drawMode_);
    zwxGraphicCurveData(const zwxGraphicCurveData& other);
    zwxGraphicCurveData& operator=(const zwxGraphicCurveData& other);

    zwxGraphicDataArray points;
    wxColour colour{255, 255, 255};
    int penWidth = 1;
    // 1 joins consecutive points by lines, 2 draws bars down to the zero row, any other
    // value the points only.
    int drawMode = 1;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxGraphicCurveData);
};

class zwxGraphicCurveDataArray : public sonvia::ObjectArray<zwxGraphicCurveData> {};
