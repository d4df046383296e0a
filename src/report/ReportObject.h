#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/hashmap.h>
#include <wx/string.h>

class wxDC;
class wxGraphicsContext;
class wxGrid;

// The page frame of one report: sizes in millimetres, the page counters and the date text.
struct ReportPageInfo {
    double topMargin = 10.0;
    double leftMargin = 10.0;
    double footerBand = 15.0;
    double pageHeight = 297.0;
    double pageWidth = 210.0;
    int totalPages = 0;
    // 0-based page being rendered.
    int currentPage = 0;
    const wxString* dateText = nullptr;
};

// Clips a context's drawing to a rectangle while it lives. A context that reports no size
// (the PDF page of PrintToPdf) is clipped through its graphics state: removing a clipping
// region re-clips to the context's size and would hide everything drawn after.
class ReportClip {
public:
    ReportClip(wxDC& dc, const wxRect& rect);
    ~ReportClip();
    ReportClip(const ReportClip&) = delete;
    ReportClip& operator=(const ReportClip&) = delete;

private:
    wxDC& m_dc;
    wxGraphicsContext* m_state = nullptr;
};

// The extents of texts drawn in one context: each text is measured once while the font
// stays the same. SetFont also sets the context's font.
class ReportTextExtents {
public:
    explicit ReportTextExtents(wxDC& dc) : m_dc(dc) {}
    void SetFont(const wxFont& font);
    wxSize Of(const wxString& text);
    // Height of a drawn line; an empty line keeps the height of a character.
    int LineHeight(const wxString& line);
    wxDC& GetDC() const { return m_dc; }

private:
    wxDC& m_dc;
    wxFont m_font;
    std::unordered_map<wxString, wxSize, wxStringHash, wxStringEqual> m_sizes;
    int m_charHeight = -1;
};

// Draws a hidden wxGrid onto a page: label boxes and framed cells with wrapped texts. x and
// y are drawing units; all sizes come from the grid.
class GridReportObject {
public:
    GridReportObject(wxGrid* grid, int x, int y);

    void Draw(wxDC& dc);

    void DrawCell(wxDC& dc, const wxString& text, const wxRect& rect, const wxFont& font, int horizontal,
                  int vertical);
    static std::vector<wxString> SplitLines(const wxString& text);
    static std::vector<wxString> WrapLine(wxDC& dc, const wxString& line, const wxFont& font, int width);
    static std::vector<wxString> WrapLine(ReportTextExtents& extents, const wxString& line, int width);
    static void DrawLines(wxDC& dc, const std::vector<wxString>& lines, const wxRect& rect, int horizontal,
                          int vertical);
    static void DrawLines(ReportTextExtents& extents, const std::vector<wxString>& lines, const wxRect& rect,
                          int horizontal, int vertical);
    // The font a text of this grid is drawn in before it is made smaller to fit its cell:
    // `font` sized so that one line fills the grid's rows.
    wxFont RowFont(wxDC& dc, const wxFont& font);

    wxGrid* GetGrid() const { return m_grid; }
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }

    // Called with every grid object about to be drawn; tests read the sections through it.
    static std::function<void(const GridReportObject&)>& DrawHook();

    uint8_t columnLabels = 1;
    uint8_t rowLabels = 1;
    uint8_t columnLabels2 = 1;
    uint8_t rowLabels2 = 1;

private:
    // The extents of the context being drawn on, kept for the whole grid.
    ReportTextExtents& Extents(wxDC& dc);

    wxGrid* m_grid;
    int m_x;
    int m_y;
    std::unique_ptr<ReportTextExtents> m_extents;
    // The height a line may take in the grid's rows; 0 keeps the fonts as they are.
    int m_lineHeight = 0;
    // Grid fonts and their sizes for the rows.
    std::vector<std::pair<wxFont, wxFont>> m_rowFonts;
};

// One drawing of a report page: a text, page number, date, rule, tick or cross box, bitmap
// or grid, placed in 1/100 mm and drawn at once.
class ReportObject {
public:
    enum Kind : int16_t {
        kTickBox = 10,
        kCrossBox = 11,
        kText = 12,
        kPageNumber = 15,
        kRule = 16,
        kDate = 17,
        kBitmap = 24,
        kGrid = 33,
    };

    ReportObject() = default;
    ~ReportObject() { Clear(); }
    ReportObject(const ReportObject&) = delete;
    ReportObject& operator=(const ReportObject&) = delete;

    // Clears everything and places the object (millimetres).
    void Reset(double x, double y, double width, double height);
    void SetFont(const wxFont& font);
    void SetText(const wxString& text);
    void SetPageNumber();
    void SetGrid(wxGrid* grid);
    void SetBitmap(const wxBitmap& bitmap);
    void Draw(wxDC& dc);
    void Clear();

    // Called with every text, page number and date object and the text it draws; tests read
    // the page texts through it.
    static std::function<void(const ReportObject&, const wxString&)>& TextHook();
    // Called with every text drawn on a page, by a text object or a grid, its top-left
    // corner and the font it is drawn in; tests measure the drawn texts through it.
    static std::function<void(const wxString&, const wxPoint&, const wxFont&)>& PlacedTextHook();

    ReportPageInfo* pageInfo = nullptr;
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t stepX = 0, stepY = 0;
    int32_t currentX = 0, currentY = 0;
    int16_t kind = 0;
    int32_t marked = 0;
    wxString text;
    int32_t frame = 0;
    double scale = 3.78;
    uint8_t rightAligned = 0;
    int32_t penWidth = 1;

private:
    void Advance();

    std::unique_ptr<wxFont> m_font;
    std::unique_ptr<wxBitmap> m_bitmap;
    std::unique_ptr<GridReportObject> m_grid;
};
