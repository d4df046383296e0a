/*
 * Draws the pieces of a report page onto a wxDC: texts, marks, rules, bitmaps and whole grids with
 * their labels. A ReportObject is first placed with Reset, which wipes font, content and pageInfo,
 * then given its content, and Draw turns its 1/100 mm into drawing units. A grid goes to
 * GridReportObject, which splits and wraps the text of a cell, shrinks its font until it fits and
 * then places the lines. ReportTextExtents caches the sizes this needs, and ReportClip cuts what
 * still overflows. Texts from both routes leave through DrawPlacedText, so one hook sees them with
 * position and font.
 */
#include "report/ReportObject.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/grid.h>
#include <wx/tokenzr.h>

#include "widgets/TextFit.h"

namespace {

// DrawLines compares these with ==, one value per direction. A combination of flags matches none
// of them and falls back to left or top.
constexpr int kAlignRight = wxALIGN_RIGHT;
constexpr int kAlignBottom = wxALIGN_BOTTOM;
constexpr int kAlignCentre = wxALIGN_CENTRE;

// Cuts toward zero: 56.7 gives 56 and -0.5 gives 0.
int Trunc(double v)
{
    return static_cast<int>(std::trunc(v));
}

// A line as it shows: without the blank that wrapping leaves at its end.
wxString Visible(const wxString& line)
{
    // Trim changes the string in place, so it works on a copy; the caller still needs the
    // untrimmed line for its height.
    wxString shown(line);
    shown.Trim(true);
    return shown;
}

// The hook reads the font from the context, so the caller must have set the final font before it
// gets here.
void DrawPlacedText(wxDC& dc, const wxString& text, int x, int y)
{
    if (ReportObject::PlacedTextHook())
        ReportObject::PlacedTextHook()(text, wxPoint(x, y), dc.GetFont());
    dc.DrawText(text, x, y);
}

} // namespace

ReportClip::ReportClip(wxDC& dc, const wxRect& rect) : m_dc(dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc != nullptr && dc.GetSize().GetWidth() <= 0) {
        // Remembered so that the destructor undoes the same kind of clipping that was set here.
        m_state = gc;
        // The state is pushed before Clip, so that popping it brings back the unclipped state.
        gc->PushState();
        gc->Clip(rect.x, rect.y, rect.width, rect.height);
    } else {
        dc.SetClippingRegion(rect);
    }
}

ReportClip::~ReportClip()
{
    if (m_state != nullptr)
        m_state->PopState();
    else
        m_dc.DestroyClippingRegion();
}

// Every cached size belongs to m_font, so a new font empties the cache. With the same font the
// context is not touched, which relies on the context still holding that font.
void ReportTextExtents::SetFont(const wxFont& font)
{
    if (m_font.IsOk() && font.IsSameAs(m_font))
        return;
    m_font = font;
    m_dc.SetFont(font);
    m_sizes.clear();
    // -1 marks the character height as not measured yet; LineHeight asks for it on the first empty
    // line.
    m_charHeight = -1;
}

wxSize ReportTextExtents::Of(const wxString& text)
{
    const auto known = m_sizes.find(text);
    if (known != m_sizes.end())
        return known->second;
    const wxSize size = m_dc.GetTextExtent(text);
    m_sizes.emplace(text, size);
    return size;
}

int ReportTextExtents::LineHeight(const wxString& line)
{
    if (!line.empty())
        return Of(line).GetHeight();
    if (m_charHeight < 0)
        m_charHeight = m_dc.GetCharHeight();
    return m_charHeight;
}

GridReportObject::GridReportObject(wxGrid* grid, int x, int y) : m_grid(grid), m_x(x), m_y(y) {}

// Sizes measured in one context need not hold in another, so a different context gets a fresh
// cache.
ReportTextExtents& GridReportObject::Extents(wxDC& dc)
{
    if (!m_extents || &m_extents->GetDC() != &dc)
        m_extents = std::make_unique<ReportTextExtents>(dc);
    return *m_extents;
}

// Returned by reference so that a caller can assign the hook; while it is empty, Draw skips it.
std::function<void(const GridReportObject&)>& GridReportObject::DrawHook()
{
    static std::function<void(const GridReportObject&)> hook;
    return hook;
}

void GridReportObject::Draw(wxDC& dc)
{
    if (m_grid == nullptr)
        return;
    if (DrawHook())
        DrawHook()(*this);
    wxGrid& g = *m_grid;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    // Either flag shows the labels; both must be 0 to hide them.
    const bool colLabels = columnLabels != 0 || columnLabels2 != 0;
    const bool rowLabelsShown = rowLabels != 0 || rowLabels2 != 0;
    const wxFont labelFont = g.GetLabelFont();
    // One line fills the lowest row inside its frame lines; a grid without rows (a title
    // bar) takes the height its rows would have.
    int rowHeight = g.GetNumberRows() > 0 ? g.GetRowSize(0) : g.GetDefaultRowSize();
    for (int r = 1; r < g.GetNumberRows(); ++r)
        rowHeight = std::min(rowHeight, g.GetRowSize(r));
    // With rows of 20, 18 and 25 the lowest is 18, which leaves 16 for a line between the two
    // frame lines.
    m_lineHeight = std::max(0, rowHeight - 2);
    // The cached fonts were sized for the line height of an earlier Draw, so they go whenever that
    // height is set anew.
    m_rowFonts.clear();
    int xo = 0;
    int yo = 0;
    if (colLabels) {
        // The empty corner box exists only when both kinds of labels show; it moves the column
        // labels right by the width of the row labels.
        if (rowLabelsShown) {
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            dc.DrawRectangle(m_x, m_y, g.GetRowLabelSize(), g.GetColLabelSize());
            xo = g.GetRowLabelSize();
        }
        for (int c = 0; c < g.GetNumberCols(); ++c) {
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawCell(dc, g.GetColLabelValue(c), wxRect(m_x + xo, m_y, g.GetColSize(c), g.GetColLabelSize()),
                     labelFont, kAlignCentre, kAlignCentre);
            xo += g.GetColSize(c);
        }
        yo = g.GetColLabelSize();
    }
    // xo has run along the column labels to their right end. It starts again at 0, or at the width
    // of the row labels, for the cells below.
    xo = 0;
    if (rowLabelsShown) {
        int y = m_y + yo;
        for (int r = 0; r < g.GetNumberRows(); ++r) {
            dc.SetBrush(*wxLIGHT_GREY_BRUSH);
            DrawCell(dc, g.GetRowLabelValue(r), wxRect(m_x, y, g.GetRowLabelSize(), g.GetRowSize(r)), labelFont,
                     kAlignCentre, kAlignCentre);
            y += g.GetRowSize(r);
        }
        xo = g.GetRowLabelSize();
    }
    int top = m_y + yo;
    for (int r = 0; r < g.GetNumberRows(); ++r) {
        int left = m_x + xo;
        for (int c = 0; c < g.GetNumberCols(); ++c) {
            dc.SetPen(*wxBLACK_PEN);
            dc.SetBrush(wxBrush(g.GetCellBackgroundColour(r, c)));
            DrawCell(dc, g.GetCellValue(r, c), wxRect(left, top, g.GetColSize(c), g.GetRowSize(r)),
                     g.GetCellFont(r, c), wxALIGN_LEFT, wxALIGN_TOP);
            left += g.GetColSize(c);
        }
        top += g.GetRowSize(r);
    }
}

// Returns the font unchanged if it is invalid or no line height is known, as before the first
// Draw. Otherwise the sized font is looked up by IsSameAs, so the search for a size runs once per
// distinct font and Draw.
wxFont GridReportObject::RowFont(wxDC& dc, const wxFont& font)
{
    if (m_lineHeight <= 0 || !font.IsOk())
        return font;
    for (const auto& [given, sized] : m_rowFonts)
        if (given.IsSameAs(font))
            return sized;
    m_rowFonts.emplace_back(font, sonvia::FontForLineHeight(dc, font, m_lineHeight));
    return m_rowFonts.back().second;
}

// Draws the frame with the pen and brush the caller has set, then looks for the largest layout
// that fits, starting from the row font. A text that fits at no tried size is still drawn, and
// DrawLines clips it.
void GridReportObject::DrawCell(wxDC& dc, const wxString& text, const wxRect& rect, const wxFont& font,
                                int horizontal, int vertical)
{
    dc.DrawRectangle(rect);
    ReportTextExtents& extents = Extents(dc);
    wxRect inner = rect;
    // DrawLines adds 1 more, so a left-aligned text starts 3 right of the border. In a cell 100
    // wide, lines wrap at 98 with their trailing blank counted, while the visible text may take
    // 96.
    inner.x += 2;
    inner.width -= 2;
    // The room inside the frame lines: from 3 right of the left border to the unit before
    // the right one, from the unit below the top border to the unit above the bottom one.
    const int roomWidth = rect.width - 4;
    const int roomHeight = rect.height - 2;
    const std::vector<wxString> split = SplitLines(text);
    std::vector<wxString> lines;
    // Tells whether the text fits in font f and, as a side effect, leaves the wrapped lines in
    // `lines` and the font in the context.
    const auto layOut = [&](const wxFont& f) {
        extents.SetFont(f);
        lines.clear();
        for (const wxString& line : split) {
            const std::vector<wxString> wrapped = WrapLine(extents, line, inner.width);
            lines.insert(lines.end(), wrapped.begin(), wrapped.end());
        }
        int total = 0;
        for (const wxString& line : lines) {
            // Wrapping never breaks a word, so a single long word can exceed the room; only a
            // smaller font helps then.
            if (!line.empty() && extents.Of(Visible(line)).GetWidth() > roomWidth)
                return false;
            total += extents.LineHeight(line);
        }
        return total <= roomHeight;
    };
    const wxFont base = RowFont(dc, font);
    if (!base.IsOk()) {
        // An invalid font cannot be shrunk, so the text is laid out once and the result of the
        // check is ignored.
        layOut(base);
    } else {
        const wxFont fitted = sonvia::ShrinkFontUntil(base, layOut);
        // Laid out once more with the chosen font, so that the lines and the context's font belong
        // to it, whichever size the search tried last.
        layOut(fitted);
    }
    DrawLines(extents, lines, inner, horizontal, vertical);
}

// Keeps empty lines between texts but not one after a final line break: "a\n\nb\n" gives "a", ""
// and "b". An empty text gives no lines at all.
std::vector<wxString> GridReportObject::SplitLines(const wxString& text)
{
    wxString t = text;
    // The pair has to go first; replacing single "\r" before it would turn one line break into
    // two.
    t.Replace("\r\n", "\n");
    t.Replace("\r", "\n");
    std::vector<wxString> lines;
    size_t start = 0;
    for (size_t at = t.find('\n'); at != wxString::npos; at = t.find('\n', start)) {
        lines.push_back(t.substr(start, at - start));
        start = at + 1;
    }
    if (start < t.length())
        lines.push_back(t.substr(start));
    return lines;
}

// Leaves the given font set in the context.
std::vector<wxString> GridReportObject::WrapLine(wxDC& dc, const wxString& line, const wxFont& font, int width)
{
    ReportTextExtents extents(dc);
    extents.SetFont(font);
    return WrapLine(extents, line, width);
}

// Fills each line with as many words as fit. With width 98 and words of 40, 50 and 30, the first
// two make 90 and share a line; the third would make 120 and starts the next.
std::vector<wxString> GridReportObject::WrapLine(ReportTextExtents& extents, const wxString& line, int width)
{
    std::vector<wxString> lines;
    wxString current;
    int currentWidth = 0;
    // This mode returns no empty tokens, so a run of blanks or tabs shrinks to the single blank
    // added after each word.
    wxStringTokenizer words(line, " \t\r\n", wxTOKEN_STRTOK);
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken() + " ";
        const int w = extents.Of(word).GetWidth();
        if (currentWidth + w > width) {
            lines.push_back(current);
            current = word;
            currentWidth = w;
        } else {
            current += word;
            currentWidth += w;
        }
    }
    // Pushed even when empty, so an empty line of the text still takes up its height in the cell.
    lines.push_back(current);
    return lines;
}

// Measures and draws in the font the context has at the time of the call.
void GridReportObject::DrawLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect, int horizontal,
                                 int vertical)
{
    ReportTextExtents extents(dc);
    DrawLines(extents, lines, rect, horizontal, vertical);
}

// Lines are measured and placed first and drawn afterwards, because the need for clipping is known
// only once each box has been checked against the cell.
void GridReportObject::DrawLines(ReportTextExtents& extents, const std::vector<wxString>& lines, const wxRect& rect,
                                 int horizontal, int vertical)
{
    if (lines.empty())
        return;
    wxDC& dc = extents.GetDC();
    int total = 0;
    for (const wxString& line : lines)
        total += extents.LineHeight(line);
    // For a cell at y 10 with height 40 and lines of 20 in total, the first line starts at 11 for
    // top, 29 for bottom and 20 for centre.
    int top = rect.y + 1;
    if (vertical == kAlignBottom)
        top = rect.y + rect.height - total - 1;
    else if (vertical == kAlignCentre)
        top = rect.y + (rect.height - total) / 2;
    struct Placed {
        wxString text;
        wxRect box;
    };
    std::vector<Placed> placed;
    bool inside = true;
    for (const wxString& line : lines) {
        const wxString shown = Visible(line);
        const int lw = shown.empty() ? 0 : extents.Of(shown).GetWidth();
        const int lh = extents.LineHeight(line);
        int left = rect.x + 1;
        if (horizontal == kAlignRight)
            left = rect.x + rect.width - lw - 1;
        else if (horizontal == kAlignCentre)
            left = rect.x + (rect.width - lw) / 2;
        placed.push_back({shown, wxRect(left, top, lw, lh)});
        inside = inside && rect.Contains(placed.back().box);
        top += lh;
    }
    // Texts that lie inside the cell need no clipping; an empty line draws nothing.
    std::optional<ReportClip> clip;
    // The optional keeps the clip alive until the function returns, so it covers the whole drawing
    // loop below.
    if (!inside)
        clip.emplace(dc, rect);
    for (const Placed& p : placed)
        if (!p.text.empty())
            DrawPlacedText(dc, p.text, p.box.x, p.box.y);
}

std::function<void(const ReportObject&, const wxString&)>& ReportObject::TextHook()
{
    static std::function<void(const ReportObject&, const wxString&)> hook;
    return hook;
}

std::function<void(const wxString&, const wxPoint&, const wxFont&)>& ReportObject::PlacedTextHook()
{
    static std::function<void(const wxString&, const wxPoint&, const wxFont&)> hook;
    return hook;
}

// Must come before the setters and any field assignment, since it undoes them all. Positions are
// kept in 1/100 mm, so 12.5 becomes 1250.
void ReportObject::Reset(double x_, double y_, double width_, double height_)
{
    Clear();
    pageInfo = nullptr;
    kind = 0;
    text.clear();
    marked = 0;
    frame = 0;
    rightAligned = 0;
    x = Trunc(x_ * 100);
    y = Trunc(y_ * 100);
    width = Trunc(width_ * 100);
    height = Trunc(height_ * 100);
    currentX = x;
    currentY = y;
    stepX = 0;
    // With stepX 0 and stepY equal to the height, repeated Draw calls stack the object downwards.
    stepY = height;
    penWidth = 1;
    scale = 3.78;
}

// Rebuilds the font from the listed attributes; others, such as strikethrough, are not carried
// over.
void ReportObject::SetFont(const wxFont& font)
{
    m_font = std::make_unique<wxFont>(wxFontInfo(font.GetPointSize())
                                          .Family(font.GetFamily())
                                          .Style(font.GetStyle())
                                          .Weight(font.GetWeight())
                                          .Underlined(font.GetUnderlined())
                                          .FaceName(font.GetFaceName())
                                          .Encoding(font.GetEncoding()));
}

void ReportObject::SetText(const wxString& t)
{
    text = t;
    kind = kText;
}

void ReportObject::SetPageNumber()
{
    // Only the prefix; Draw appends the page numbers, giving for example "Page 1/3".
    text = "Page";
    kind = kPageNumber;
}

void ReportObject::SetGrid(wxGrid* grid)
{
    kind = kGrid;
    // Takes the position now, so Reset must have run. Dividing by 100 gives back the whole numbers
    // passed to Reset, which for a grid serve as drawing units: 1250 becomes 12. The wxGrid is not
    // owned and must live until the last Draw.
    m_grid = std::make_unique<GridReportObject>(grid, x / 100, y / 100);
}

void ReportObject::SetBitmap(const wxBitmap& bitmap)
{
    kind = kBitmap;
    m_bitmap = std::make_unique<wxBitmap>(bitmap);
}

void ReportObject::Clear()
{
    m_font.reset();
    m_bitmap.reset();
    m_grid.reset();
}

void ReportObject::Advance()
{
    currentX += stepX;
    currentY += stepY;
}

// Converts margin plus current position into drawing units: a margin of 10 mm and a currentY of
// 500 give 1500 * 0.0378 = 56.7, cut to 56. Without pageInfo the margins count as 0.
void ReportObject::Draw(wxDC& dc)
{
    const double s = scale / 100.0;
    const double leftMargin = pageInfo ? pageInfo->leftMargin * 100 : 0.0;
    const double topMargin = pageInfo ? pageInfo->topMargin * 100 : 0.0;
    const int px = Trunc((leftMargin + currentX) * s);
    const int py = Trunc((topMargin + currentY) * s);
    const int pw = Trunc(width * s);
    const int ph = Trunc(height * s);

    wxString t = text;
    if (kind == kPageNumber) {
        t = pageInfo ? t + " " + wxString::Format("%ld/%ld", static_cast<long>(pageInfo->currentPage + 1),
                                                  static_cast<long>(pageInfo->totalPages))
                     : wxString("PGNUM?");
    } else if (kind == kDate) {
        t = pageInfo && pageInfo->dateText ? *pageInfo->dateText : wxString("REPDATE?");
    }

    switch (kind) {
    case kTickBox:
    case kCrossBox: {
        const wxPen old = dc.GetPen();
        dc.SetPen(*wxBLACK_PEN);
        const int third = ph / 3;
        // The box stands above py, raised by a third of its height: with py 100 and ph 12 it spans
        // 84 to 96.
        const int yb = py - third;
        if (frame > 0) {
            dc.DrawLine(px, yb, px + pw, yb);
            dc.DrawLine(px + pw, yb, px + pw, yb - ph);
            dc.DrawLine(px + pw, yb - ph, px, yb - ph);
            dc.DrawLine(px, yb - ph, px, yb);
        }
        if (marked != 0 && kind == kTickBox) {
            // The tick's low point lies a third of the way across, and its left end starts at half
            // the box height. With px 30, pw 12, py 100 and ph 12 it runs from (31, 91) to (34,
            // 96) and up to (41, 85).
            const int xm = (pw + 3 * px) / 3;
            const int ymid = (2 * py - ph) / 2 - third;
            dc.DrawLine(px + 1, ymid + 1, xm, yb);
            dc.DrawLine(xm, yb, px + pw - 1, yb - ph + 1);
        } else if (marked != 0) {
            dc.DrawLine(px, yb, px + pw, yb - ph);
            dc.DrawLine(px, yb - ph, px + pw, yb);
        }
        dc.SetPen(old);
        Advance();
        return;
    }
    case kRule: {
        const wxPen old = dc.GetPen();
        dc.SetPen(wxPen(wxColour(0, 0, 0), penWidth, wxPENSTYLE_SOLID));
        // Runs from corner to corner of the box, so a height of 0 gives a horizontal rule.
        dc.DrawLine(px, py, px + pw, py + ph);
        dc.SetPen(old);
        Advance();
        return;
    }
    case kBitmap:
        if (m_bitmap && m_bitmap->IsOk()) {
            // Here py is the top edge, unlike for texts, and the bitmap keeps its own size; width
            // and height are not used.
            dc.DrawBitmap(*m_bitmap, px, py, false);
            Advance();
        }
        return;
    // The grid draws at its own position: margins, scale and stepping do not apply to it.
    case kGrid:
        if (m_grid)
            m_grid->Draw(dc);
        return;
    default:
        break;
    }

    if (TextHook())
        TextHook()(*this, t);
    if (m_font)
        dc.SetFont(*m_font);
    // A text wider or higher than its box is drawn smaller, whole.
    const int room = rightAligned != 0 ? pw - 2 : pw;
    const wxFont given = dc.GetFont();
    if (given.IsOk())
        dc.SetFont(sonvia::ShrinkFontUntil(given, [&](const wxFont& f) {
            dc.SetFont(f);
            const wxSize e = dc.GetTextExtent(t);
            return e.GetWidth() <= room && e.GetHeight() <= ph;
        }));
    const wxSize extent = dc.GetTextExtent(t);
    {
        // py is the bottom of the text, so the clip starts one text height above it.
        ReportClip clip(dc, wxRect(px, py - extent.GetHeight(), pw, ph));
        // The right edge is summed before it is cut. With a left of 1050 and a width of 1050, 2100
        // * 0.0378 gives 79, while px + pw would give 39 + 39 = 78.
        const int tx = rightAligned != 0 ? Trunc((width + currentX + leftMargin) * s) - extent.GetWidth() - 2 : px;
        DrawPlacedText(dc, t, tx, py - extent.GetHeight());
    }
    Advance();
}
