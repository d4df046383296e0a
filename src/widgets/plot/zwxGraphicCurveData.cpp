/*
 * Copies curves deeply, so that each one owns its points and a change to the source array does not
 * reach it.
 */
#include "widgets/plot/zwxGraphicCurveData.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicCurveData, wxObject);

zwxGraphicCurveData::zwxGraphicCurveData(const zwxGraphicDataArray& points_, const wxColour& colour_, int penWidth_,
                                         int drawMode_)
    : colour(colour_), penWidth(penWidth_), drawMode(drawMode_)
{
    points.AppendCopies(points_);
}

zwxGraphicCurveData::zwxGraphicCurveData(const zwxGraphicCurveData& other)
    : wxObject(), colour(other.colour), penWidth(other.penWidth), drawMode(other.drawMode)
{
    points.AppendCopies(other.points);
}

zwxGraphicCurveData& zwxGraphicCurveData::operator=(const zwxGraphicCurveData& other)
{
    // On self-assignment Clear would empty the very points about to be copied.
    if (this != &other) {
        points.Clear();
        points.AppendCopies(other.points);
        // A new drawing setting has to be added here and in the copy constructor's initialiser
        // list.
        colour = other.colour;
        penWidth = other.penWidth;
        drawMode = other.drawMode;
    }
    return *this;
}
