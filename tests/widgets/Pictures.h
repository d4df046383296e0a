#pragma once
// Pictures compared pixel for pixel: where they differ, and whether a focus mark runs round
// the edges of a rectangle.
#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

namespace testkit {

inline bool SamePixel(const wxImage& a, const wxImage& b, int x, int y)
{
    return a.GetRed(x, y) == b.GetRed(x, y) && a.GetGreen(x, y) == b.GetGreen(x, y) &&
           a.GetBlue(x, y) == b.GetBlue(x, y);
}

// The pixels of `picture` that are like the same pixel of none of `others` (each of its size),
// row by row; `visit` gets each one's place in the picture.
inline void ForEachDifferingPixel(const wxImage& picture, std::initializer_list<const wxImage*> others,
                                  const std::function<void(int x, int y)>& visit)
{
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            if (std::none_of(others.begin(), others.end(), [&](const wxImage* o) { return SamePixel(picture, *o, x, y); }))
                visit(x, y);
}

// The first pixel where the two pictures differ and how many do, or "" when they agree.
inline std::string FirstDifference(const wxImage& first, const wxImage& later)
{
    if (!first.IsOk() || !later.IsOk())
        return "no picture";
    if (first.GetSize() != later.GetSize())
        return wxString::Format("%dx%d at first, %dx%d later", first.GetWidth(), first.GetHeight(), later.GetWidth(),
                                later.GetHeight())
            .ToStdString();
    const size_t bytes = static_cast<size_t>(first.GetWidth()) * static_cast<size_t>(first.GetHeight()) * 3;
    if (std::memcmp(first.GetData(), later.GetData(), bytes) == 0)
        return std::string();
    int differing = 0;
    wxString at;
    ForEachDifferingPixel(first, {&later}, [&](int x, int y) {
        if (differing++ == 0)
            at = wxString::Format("first at %d,%d: %d,%d,%d at first, %d,%d,%d later", x, y, first.GetRed(x, y),
                                  first.GetGreen(x, y), first.GetBlue(x, y), later.GetRed(x, y), later.GetGreen(x, y),
                                  later.GetBlue(x, y));
    });
    return wxString::Format("%d pixels differ, %s", differing, at).ToStdString();
}

// A focus mark runs round its control: along each edge, every piece of this many pixels (the
// last one up to twice as long) has a changed pixel no deeper inside than kMarkDepth.
constexpr int kMarkPiece = 8;
constexpr int kMarkDepth = 3;

// Where the picture with the focus shows no mark along the edges of `rect` (a part of both
// pictures) against the one without it, or "" when the mark runs along all four. With
// `rect` empty, the mark is looked for round the changed pixels of the pictures.
inline std::string UnmarkedEdge(const wxImage& with, const wxImage& without, wxRect rect = wxRect())
{
    if (!with.IsOk() || !without.IsOk() || with.GetSize() != without.GetSize())
        return "no pictures of one size";
    std::vector<char> changed(static_cast<size_t>(with.GetWidth()) * static_cast<size_t>(with.GetHeight()), 0);
    wxRect around;
    ForEachDifferingPixel(with, {&without}, [&](int x, int y) {
        changed[static_cast<size_t>(y) * static_cast<size_t>(with.GetWidth()) + static_cast<size_t>(x)] = 1;
        around = around.IsEmpty() ? wxRect(x, y, 1, 1) : around.Union(wxRect(x, y, 1, 1));
    });
    if (around.IsEmpty())
        return "nothing changes";
    if (rect.IsEmpty())
        rect = around;
    rect.Intersect(wxRect(with.GetSize()));
    const auto changedAt = [&](int x, int y) {
        return changed[static_cast<size_t>(y) * static_cast<size_t>(with.GetWidth()) + static_cast<size_t>(x)] != 0;
    };
    const int depth = std::min({kMarkDepth, rect.width, rect.height});
    // Each edge runs along `length` pixels; `at(along, in)` is its pixel `in` deep.
    const struct {
        const char* name;
        int length;
        std::function<wxPoint(int, int)> at;
    } edges[] = {
        {"top", rect.width, [&](int a, int i) { return wxPoint(rect.x + a, rect.y + i); }},
        {"bottom", rect.width, [&](int a, int i) { return wxPoint(rect.x + a, rect.GetBottom() - i); }},
        {"left", rect.height, [&](int a, int i) { return wxPoint(rect.x + i, rect.y + a); }},
        {"right", rect.height, [&](int a, int i) { return wxPoint(rect.GetRight() - i, rect.y + a); }},
    };
    for (const auto& edge : edges)
        for (int from = 0; from < edge.length; from += kMarkPiece) {
            // A short piece at the end belongs to the one before.
            const int to = edge.length - from < 2 * kMarkPiece ? edge.length : from + kMarkPiece;
            bool marked = false;
            for (int a = from; a < to && !marked; ++a)
                for (int i = 0; i < depth && !marked; ++i) {
                    const wxPoint p = edge.at(a, i);
                    marked = changedAt(p.x, p.y);
                }
            if (!marked)
                return wxString::Format("no mark along the %s edge of %d,%d %dx%d from %d to %d", edge.name, rect.x,
                                        rect.y, rect.width, rect.height, from, to - 1)
                    .ToStdString();
            if (to == edge.length)
                break;
        }
    return std::string();
}

} // namespace testkit
