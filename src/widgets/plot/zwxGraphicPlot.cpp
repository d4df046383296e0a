/*
 * Draws magnitude and phase curves over a logarithmic frequency axis and lets the user drag
 * handles on them. RecalcLayout turns the client size, labels and axis ranges into a plot
 * rectangle and zero rows; the conversions between values and pixels read these, so it has to run
 * again after its inputs change. The mouse handlers pick a handle and report the pointer's
 * position to the parent as events; they do not move the handle, whose stored values change
 * through SetDragControl and ReplaceHandle. Painting copies a cached bitmap of grid and axes, then
 * draws curves and handles over it.
 */
#include "widgets/plot/zwxGraphicPlot.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>

#include "widgets/DrawnAttributes.h"
#include "widgets/plot/PlotCursors.h"
#include "widgets/plot/PlotLayout.h"

wxDEFINE_EVENT(EVT_PLOT_HANDLE_CHANGE, wxCommandEvent);
wxDEFINE_EVENT(EVT_PLOT_HANDLE_SELECT, wxCommandEvent);

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicPlot, wxPanel);

wxBEGIN_EVENT_TABLE(zwxGraphicPlot, wxPanel)
    EVT_PAINT(zwxGraphicPlot::OnPaint)
    EVT_ERASE_BACKGROUND(zwxGraphicPlot::OnEraseBackground)
    EVT_LEFT_DOWN(zwxGraphicPlot::OnLeftDown)
    EVT_LEFT_UP(zwxGraphicPlot::OnLeftUp)
    EVT_MOTION(zwxGraphicPlot::OnMotion)
    EVT_MOUSEWHEEL(zwxGraphicPlot::OnWheel)
    EVT_SET_FOCUS(zwxGraphicPlot::OnFocus)
    EVT_KILL_FOCUS(zwxGraphicPlot::OnFocus)
wxEND_EVENT_TABLE()

namespace {

// Handle box: 8 x 8 pixels, its top-left corner 4 pixels left of and above the point.
constexpr int kHandleHalf = 4;
constexpr int kHandleSize = 8;
// How far beyond an axis range a value may map, in ranges; the clip hides it, and the
// pixel stays a defined integer for infinite and NaN values.
constexpr double kReach = 8.0;
// Ten million pixels is well inside an int, so adding an offset to a row or subtracting it does
// not overflow.
constexpr double kMaxPixelOffset = 1e7;

// The bounds may come in either order, as on an axis whose max lies below its min; std::clamp
// itself requires the lower one first.
double ClampInto(double v, double a, double b)
{
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

// Truncates toward zero; non-finite and huge values cannot become undefined integers.
long Truncate(double v)
{
    if (std::isnan(v))
        return 0;
    // The limit of 1e9 also fits a long of 32 bits.
    return static_cast<long>(std::clamp(v, -1e9, 1e9));
}

// Width and height are the largest found separately, perhaps on different labels, plus 2 pixels of
// margin. Without labels, or before the window exists, the result is 2 x 2.
wxSize LabelExtent(const wxWindow& window, const wxArrayString& labels, const wxFont& font)
{
    int width = 0;
    int height = 0;
    if (window.GetHandle()) {
        for (const wxString& label : labels) {
            if (label.empty())
                continue;
            int w = 0;
            int h = 0;
            window.GetTextExtent(label, &w, &h, nullptr, nullptr, &font);
            width = std::max(width, w);
            height = std::max(height, h);
        }
    }
    return wxSize(width + 2, height + 2);
}

} // namespace

// Sets only the default colours and font; the window, cursors and layout are left alone. The
// run-time class table needs a constructor without arguments.
zwxGraphicPlot::zwxGraphicPlot()
{
    Init();
}

// The position and style arguments are ignored: the panel has no border and is centred on its
// parent.
zwxGraphicPlot::zwxGraphicPlot(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize& size, long)
{
    Init();
    // RecalcLayout reads this member and does not ask the window for its size.
    m_clientSize = size;
    // Tells the toolkit that the paint handler covers the whole window, which
    // wxAutoBufferedPaintDC relies on.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, "panel");
    MakeCursors();
    RecalcLayout();
    CentreOnParent(wxBOTH);
}

void zwxGraphicPlot::Init()
{
    m_colours[GridColour] = wxColour(90, 90, 90);
    m_colours[XAxisColour] = wxColour(0, 0, 0);
    m_colours[XTextColour] = wxColour(0, 0, 0);
    m_colours[MagnitudeAxisColour] = wxColour(0, 0, 0);
    m_colours[MagnitudeTextColour] = wxColour(0, 0, 0);
    m_colours[PhaseAxisColour] = wxColour(0, 0, 0);
    m_colours[PhaseTextColour] = wxColour(0, 0, 0);
    m_colours[MagnitudeSeriesColour] = wxColour(0, 0, 255);
    m_colours[PhaseSeriesColour] = wxColour(255, 0, 0);
    m_labelFont = wxFont(wxFontInfo(8));
}

void zwxGraphicPlot::MakeCursors()
{
    m_hoverCursor = sonvia::MakeHandleHoverCursor();
    m_grabCursor = sonvia::MakeHandleGrabCursor();
}

void zwxGraphicPlot::AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                       int drawMode)
{
    m_magCurves.Emplace(points, colour, penWidth, drawMode);
    Repaint();
}

void zwxGraphicPlot::ClearMagnitudeCurves()
{
    m_magCurves.Clear();
    Repaint();
}

void zwxGraphicPlot::AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                   int drawMode)
{
    m_phaseCurves.Emplace(points, colour, penWidth, drawMode);
    Repaint();
}

void zwxGraphicPlot::ClearPhaseCurves()
{
    m_phaseCurves.Clear();
    Repaint();
}

// Drops both curve lists and the selection but keeps the handles, the axes and the single series.
// The client size is read again before the layout is worked out from it.
void zwxGraphicPlot::ResetPlot()
{
    m_magCurves.Clear();
    m_phaseCurves.Clear();
    m_clientSize = GetClientSize();
    RecalcLayout();
    m_selected = -1;
    Repaint();
}

// An index past the end appends at the next free place: with 3 handles, index 7 stores the new one
// as number 3. The stored handle becomes the selected one, without an event and without a repaint.
void zwxGraphicPlot::SetDragControl(int index, const zwxFilterDragControl& handle)
{
    if (index < 0)
        return;
    if (static_cast<size_t>(index) < m_handles.GetCount()) {
        m_handles[index] = handle;
        m_selected = index;
    } else {
        m_handles.Add(handle);
        m_selected = static_cast<int>(m_handles.GetCount()) - 1;
    }
}

void zwxGraphicPlot::ReplaceHandle(int index, const zwxFilterDragControl& handle)
{
    // SetDragControl selects what it stores, so the selection is put back; updating one handle
    // then does not take the drag away from another.
    const int selected = m_selected;
    SetDragControl(index, handle);
    m_selected = selected;
}

void zwxGraphicPlot::Resize(const wxSize& size)
{
    SetMinSize(size);
    SetSize(size);
    // Read back from the window, as the client area need not equal the size asked for.
    m_clientSize = GetClientSize();
    RecalcLayout();
    Repaint();
}

// The order matters: the label sizes shape the plot rectangle, and the zero rows are counted from
// its top and height.
void zwxGraphicPlot::RecalcLayout()
{
    m_xLabelExtent = LabelExtent(*this, m_xAxis.labels, m_labelFont);
    m_magLabelExtent = LabelExtent(*this, m_magAxis.labels, m_labelFont);
    m_phaseLabelExtent = LabelExtent(*this, m_phaseAxis.labels, m_labelFont);

    m_plotArea = sonvia::PlotRectangle(m_clientSize, m_xLabelExtent, m_magLabelExtent, m_phaseLabelExtent, m_axesShown,
                                       m_phaseMode != 0);
    m_xOrigin = m_plotArea.x;

    // The row where the value 0 falls. On an axis from -20 to 20 and a height of 200 it lies 200 /
    // 40 * 20 = 100 rows below the top. It may lie outside the rectangle when the axis does not
    // contain 0.
    const auto zeroRow = [this](const sonvia::PlotAxis& axis) {
        const double span = axis.max - axis.min;
        double offset = static_cast<double>(m_plotArea.height);
        if (span != 0.0 && std::isfinite(span))
            offset = std::floor(m_plotArea.height / span * axis.max);
        // A very small span can still make the division overflow to infinity, which must not reach
        // the cast to int.
        if (!std::isfinite(offset))
            offset = m_plotArea.height;
        return m_plotArea.y + static_cast<int>(std::clamp(offset, -kMaxPixelOffset, kMaxPixelOffset));
    };
    m_magZeroRow = zeroRow(m_magAxis);
    m_phaseZeroRow = zeroRow(m_phaseAxis);
}

// Guards the divisions and logarithms of the conversions. The frequency axis needs both ends above
// zero, and the phase axis counts only while a phase mode is on. Ends are tested for being
// different, not for their order.
bool zwxGraphicPlot::HasUsableGeometry() const
{
    const auto usable = [](const sonvia::PlotAxis& axis) {
        return std::isfinite(axis.min) && std::isfinite(axis.max) && axis.max != axis.min;
    };
    return m_plotArea.width > 0 && m_plotArea.height > 0 && usable(m_xAxis) && m_xAxis.min > 0 &&
           m_xAxis.max > 0 && usable(m_magAxis) && (m_phaseMode == 0 || usable(m_phaseAxis));
}

int zwxGraphicPlot::FrequencyToX(double frequency) const
{
    // The position as a fraction of the width, by decades: on an axis from 20 to 20000 Hz, 200 Hz
    // gives 1 / 3, so 100 pixels from the origin at a width of 300.
    double t = std::log10(frequency / m_xAxis.min) / std::log10(m_xAxis.max / m_xAxis.min);
    // A negative frequency gives NaN here and zero gives an infinity; both become a finite place
    // far outside the plot.
    t = std::isnan(t) ? -kReach : std::clamp(t, -kReach, 1.0 + kReach);
    return m_xOrigin + static_cast<int>(t * m_plotArea.width);
}

// Rows are counted upwards from the zero row: with a height of 200 and an axis from -20 to 20, the
// value 10 lies 200 / 40 * 10 = 50 rows above it.
int zwxGraphicPlot::ValueToY(double value, const sonvia::PlotAxis& axis, int zeroRow) const
{
    const double span = axis.max - axis.min;
    if (span == 0.0 || !std::isfinite(span))
        return zeroRow;
    // For an axis from -20 to 20 values are held within -340 to 340.
    const double reach = kReach * std::abs(span);
    const double low = std::min(axis.min, axis.max) - reach;
    const double high = std::max(axis.min, axis.max) + reach;
    // NaN and minus infinity sit on the floor below the axis.
    const double v = std::isnan(value) ? low : std::clamp(value, low, high);
    // A second limit is needed because the offset counts from zero, not from the axis: a range
    // from 1000000 to 1000001 at a height of 200 would give 200 million rows.
    const double offset = std::clamp(m_plotArea.height / span * v, -kMaxPixelOffset, kMaxPixelOffset);
    return zeroRow - static_cast<int>(offset);
}

wxPoint zwxGraphicPlot::ValueToPixel(double frequency, double value) const
{
    return wxPoint(FrequencyToX(frequency), ValueToY(value, m_magAxis, m_magZeroRow));
}

wxPoint zwxGraphicPlot::PhaseToPixel(double frequency, double value) const
{
    return wxPoint(FrequencyToX(frequency), ValueToY(value, m_phaseAxis, m_phaseZeroRow));
}

// The inverse of ValueToPixel, always on the magnitude axis. Nothing is clamped, so a pointer
// outside the plot rectangle yields values beyond the axis ends.
void zwxGraphicPlot::PixelToValue(const wxPoint& pixel, double& frequency, double& value) const
{
    if (!HasUsableGeometry()) {
        frequency = m_xAxis.min;
        value = 0.0;
        return;
    }
    // At a width of 300 and an axis from 20 to 20000 Hz, 100 pixels from the origin give 20 *
    // 10^(3 * 100 / 300) = 200 Hz.
    frequency = m_xAxis.min *
                std::pow(10.0, std::log10(m_xAxis.max / m_xAxis.min) * (pixel.x - m_xOrigin) / m_plotArea.width);
    // The minus sign turns rows, which grow downwards, into values: 50 rows above the zero row at
    // 40 dB over 200 rows are 10 dB.
    value = -(m_magAxis.max - m_magAxis.min) / m_plotArea.height * (pixel.y - m_magZeroRow);
}

bool zwxGraphicPlot::HitHandle(const wxPoint& pixel, int index) const
{
    // Callers pass the selection unchecked, and it is -1 when nothing is selected.
    if (index < 0 || static_cast<size_t>(index) >= m_handles.GetCount())
        return false;
    const zwxFilterDragControl& handle = m_handles[index];
    if (!handle.active)
        return false;
    const wxPoint p = ValueToPixel(handle.frequency, handle.value);
    return wxRect(p.x - kHandleHalf, p.y - kHandleHalf, kHandleSize, kHandleSize).Contains(pixel);
}

// The selected handle wins where several overlap, so a drag does not jump to a neighbour.
// Otherwise the lowest number wins: the loop runs downwards and each hit replaces the one before,
// which matches the drawing order in DrawHandles.
int zwxGraphicPlot::FindHandleAt(const wxPoint& pixel) const
{
    if (HitHandle(pixel, m_selected))
        return m_selected;
    int found = -1;
    for (int i = static_cast<int>(m_handles.GetCount()) - 1; i >= 0; --i) {
        if (HitHandle(pixel, i))
            found = i;
    }
    return found;
}

// The margin of 8 pixels around the plot rectangle covers handles on its edge, which stick out by
// half their box and their outline.
void zwxGraphicPlot::Repaint()
{
    // While a handle is held only the curves and handles change.
    if (m_dragging && HasUsableGeometry())
        RefreshRect(wxRect(m_plotArea).Inflate(kHandleSize), true);
    else
        Refresh(true);
}

// The event carries a long, so the fraction is dropped: 1234.9 Hz goes out as 1234.
void zwxGraphicPlot::SendChange(const wxString& what, double value)
{
    PostHandleChange(what, Truncate(value));
}

void zwxGraphicPlot::PostHandleChange(const wxString& what, long value)
{
    // Owners index their bands with the handle number: nothing goes out without one.
    if (m_selected < 0 || !GetParent())
        return;
    wxCommandEvent event(EVT_PLOT_HANDLE_CHANGE, GetId());
    event.SetEventObject(this);
    event.SetString(what);
    event.SetInt(m_selected);
    event.SetExtraLong(value);
    // ProcessEvent runs the parent's handler before it returns, so handles and selection may have
    // changed by the time the caller goes on.
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

// Unlike a change, this also goes out with -1, which tells the parent that nothing is selected any
// more.
void zwxGraphicPlot::PostHandleSelect()
{
    if (!GetParent())
        return;
    wxCommandEvent event(EVT_PLOT_HANDLE_SELECT, GetId());
    event.SetEventObject(this);
    event.SetInt(m_selected);
    event.SetExtraLong(0);
    GetParent()->GetEventHandler()->ProcessEvent(event);
}

void zwxGraphicPlot::OnLeftDown(wxMouseEvent& event)
{
    // Skipping lets the toolkit do its own work for a click, such as giving the panel the focus.
    event.Skip();
    if (!HasUsableGeometry())
        return;
    // The selection has to be set before the event is posted, because PostHandleSelect reads it.
    m_selected = FindHandleAt(event.GetPosition());
    m_dragging = m_selected >= 0;
    if (m_dragging)
        SetCursor(m_grabCursor);
    PostHandleSelect();
    Repaint();
}

void zwxGraphicPlot::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // Cleared before the geometry check, so that a plot that has become unusable does not keep a
    // drag going. It also makes the Repaint below cover the whole window.
    m_dragging = false;
    if (!HasUsableGeometry())
        return;
    const wxPoint pos = event.GetPosition();
    // Searched again at the place of release: if the handle did not follow the pointer there, the
    // selection is lost and the parent is told -1.
    m_selected = FindHandleAt(pos);
    if (m_selected < 0) {
        SetCursor(*wxSTANDARD_CURSOR);
        PostHandleSelect();
    } else {
        SetCursor(m_hoverCursor);
        double frequency = 0.0;
        double value = 0.0;
        PixelToValue(pos, frequency, value);
        // Both changes carry m_selected, so they must come after the search above. The parent gets
        // frequency, gain and then the selection.
        SendChange("FREQ", frequency);
        SendChange("GAIN", value);
        PostHandleSelect();
    }
    Repaint();
}

void zwxGraphicPlot::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!HasUsableGeometry())
        return;
    const wxPoint pos = event.GetPosition();
    if (event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
        // A button pressed away from the handles starts no drag, and moving with it held leaves
        // the cursor as it is.
        if (!m_dragging)
            return;
        double frequency = 0.0;
        double value = 0.0;
        PixelToValue(pos, frequency, value);
        // Only reports the pointer's position; neither the stored handle nor the picture is
        // touched here.
        SendChange("FREQ", frequency);
        SendChange("GAIN", value);
        return;
    }
    bool over = false;
    for (size_t i = 0; i < m_handles.GetCount() && !over; ++i)
        over = HitHandle(pos, static_cast<int>(i));
    // The hover cursor shows over active handles only, since HitHandle turns down the others.
    SetCursor(over ? m_hoverCursor : *wxSTANDARD_CURSOR);
}

// The wheel acts only while a handle is held, and the zero test guards the division. The parent
// gets whole notches with their sign: a rotation of -240 at a delta of 120 is sent as -2.
void zwxGraphicPlot::OnWheel(wxMouseEvent& event)
{
    if (!m_dragging || !HasUsableGeometry() || event.GetWheelDelta() == 0)
        return;
    PostHandleChange("BANDSHAPE", event.GetWheelRotation() / event.GetWheelDelta());
}

// Left empty so that the window is not erased before each paint, which would flicker; Draw clears
// the surface itself.
void zwxGraphicPlot::OnEraseBackground(wxEraseEvent&) {}

void zwxGraphicPlot::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void zwxGraphicPlot::Draw(wxDC& dc)
{
    // Stored before AxesLayer is called, which fills the layer with this colour and compares it
    // with the cached one.
    m_background = GetBackgroundColour();
    dc.SetBackground(wxBrush(m_background));
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.Clear();

    if (!HasUsableGeometry()) {
        dc.SetPen(wxPen(m_colours[GridColour], m_basePenWidth + 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        // Without a usable range nothing can be placed, so only the frame is drawn.
        dc.DrawRectangle(m_plotArea);
    } else {
        // The layer covers the whole client area and so has to come first.
        dc.DrawBitmap(AxesLayer(), 0, 0);
        dc.SetTextBackground(m_background);
        dc.SetFont(m_labelFont);
        dc.SetClippingRegion(m_plotArea);
        DrawCurves(dc);
        // Clipping ends before the handles are drawn, so that one on the edge shows in full while
        // the curves stay inside.
        dc.DestroyClippingRegion();
        DrawHandles(dc);
    }
    if (HasFocus())
        DrawFocusMark(dc, wxRect(GetClientSize()));
}

// Serves both gaining and losing the focus; Draw asks HasFocus whether to show the mark.
void zwxGraphicPlot::OnFocus(wxFocusEvent& event)
{
    Refresh(false);
    event.Skip();
}

// Whatever DrawGrid and DrawAxes read has to be in the key and compared here, otherwise a change
// to it would leave the old bitmap on screen.
bool zwxGraphicPlot::AxesKey::operator==(const AxesKey& other) const
{
    return client == other.client && scale == other.scale && area == other.area && background == other.background &&
           colours == other.colours && font.IsSameAs(other.font) && shown == other.shown && phase == other.phase &&
           penWidth == other.penWidth && magZeroRow == other.magZeroRow && phaseZeroRow == other.phaseZeroRow &&
           xOrigin == other.xOrigin && x == other.x && magnitude == other.magnitude && phaseAxis == other.phaseAxis;
}

const wxBitmap& zwxGraphicPlot::AxesLayer()
{
    // The labels' text took most of a repaint, and a dragged handle repaints the plot many
    // times a second over the same axes.
    AxesKey key;
    key.client = GetClientSize();
    key.scale = GetContentScaleFactor();
    key.area = m_plotArea;
    key.background = m_background;
    std::copy(m_colours, m_colours + key.colours.size(), key.colours.begin());
    key.font = m_labelFont;
    key.shown = m_axesShown;
    key.phase = m_phaseMode != 0;
    key.penWidth = m_basePenWidth;
    key.magZeroRow = m_magZeroRow;
    key.phaseZeroRow = m_phaseZeroRow;
    key.xOrigin = m_xOrigin;
    key.x = m_xAxis;
    key.magnitude = m_magAxis;
    key.phaseAxis = m_phaseAxis;
    if (m_axesLayer.IsOk() && key == m_axesKey)
        return m_axesLayer;
    m_axesLayer = wxBitmap();
    // A bitmap needs at least one pixel each way, even while the window has no area. The content
    // scale keeps lines and text sharp on dense displays.
    m_axesLayer.CreateWithDIPSize(wxSize(std::max(key.client.x, 1), std::max(key.client.y, 1)), key.scale);
    {
        // The inner scope ends the memory context before the bitmap is used, as a bitmap still
        // selected into one must not be drawn elsewhere.
        wxMemoryDC layer(m_axesLayer);
        layer.SetBackground(wxBrush(m_background));
        layer.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
        layer.Clear();
        DrawGrid(layer);
        DrawAxes(layer);
    }
    // Stored only once the layer is drawn, so that the key describes what the bitmap holds.
    m_axesKey = std::move(key);
    return m_axesLayer;
}

void zwxGraphicPlot::DrawGrid(wxDC& dc)
{
    const wxRect& a = m_plotArea;
    // The zero line is left out when it falls outside: for an axis from 10 to 30 and a height of
    // 200 it would be 300 rows below the top.
    if (m_magZeroRow >= a.y && m_magZeroRow <= a.y + a.height) {
        dc.SetPen(wxPen(m_colours[GridColour], m_basePenWidth + 1));
        const int x = FrequencyToX(m_xAxis.min);
        dc.DrawLine(x, m_magZeroRow, x + a.width, m_magZeroRow);
    }
    dc.SetPen(wxPen(m_colours[GridColour], m_basePenWidth));
    for (double f : m_xAxis.grid) {
        // A grid value beyond the axis is moved to its nearer end, so its line falls on the edge
        // of the plot.
        const int px = FrequencyToX(ClampInto(f, m_xAxis.min, m_xAxis.max));
        dc.DrawLine(px, a.y + a.height - 1, px, a.y);
    }
    for (double v : m_magAxis.grid) {
        const int py = ValueToY(ClampInto(v, m_magAxis.min, m_magAxis.max), m_magAxis, m_magZeroRow);
        dc.DrawLine(a.x, py, a.x + a.width - 1, py);
    }
}

void zwxGraphicPlot::DrawAxes(wxDC& dc)
{
    const wxRect& a = m_plotArea;
    dc.SetPen(wxPen(m_colours[GridColour], m_basePenWidth + 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(a);
    dc.SetTextBackground(m_background);
    dc.SetFont(m_labelFont);
    // The frame above is drawn even when the axes are hidden.
    if (!m_axesShown)
        return;

    // Labels belong to grid values by index; a grid value without one keeps its tick and gets no
    // text.
    const auto label = [](const sonvia::PlotAxis& axis, size_t i) {
        return i < axis.labels.GetCount() ? axis.labels[i] : wxString();
    };

    dc.SetPen(wxPen(m_colours[XAxisColour], m_basePenWidth + 2));
    dc.DrawLine(a.x, a.y + a.height, a.x + a.width - 1, a.y + a.height);
    dc.SetTextForeground(m_colours[XTextColour]);
    std::vector<wxString> texts;
    std::vector<sonvia::LabelSpan> spans;
    for (size_t i = 0; i < m_xAxis.grid.size(); ++i) {
        const int px = FrequencyToX(ClampInto(m_xAxis.grid[i], m_xAxis.min, m_xAxis.max));
        dc.DrawLine(px, a.y + a.height - 1, px, a.y + a.height - 5);
        const wxString text = label(m_xAxis, i);
        if (!text.empty()) {
            const int width = dc.GetTextExtent(text).x;
            texts.push_back(text);
            // Centred on the tick: a width of 30 at pixel 100 starts at 85.
            spans.push_back({px - width / 2, width});
        }
    }
    // On a narrow plot a label that would run into the one before it is left out.
    constexpr int kLabelGap = 3;
    // Texts and spans are filled together and leave out empty labels, so one index serves all
    // three lists; the grid index would not.
    const std::vector<bool> drawn = sonvia::SpacedLabels(spans, kLabelGap);
    for (size_t i = 0; i < texts.size(); ++i)
        if (drawn[i])
            dc.DrawText(texts[i], spans[i].left, a.y + a.height + 2);

    dc.SetPen(wxPen(m_colours[MagnitudeAxisColour], m_basePenWidth + 2));
    dc.DrawLine(a.x, a.y + a.height - 1, a.x, a.y);
    dc.SetTextForeground(m_colours[MagnitudeTextColour]);
    for (size_t i = 0; i < m_magAxis.grid.size(); ++i) {
        const int py = ValueToY(ClampInto(m_magAxis.grid[i], m_magAxis.min, m_magAxis.max), m_magAxis, m_magZeroRow);
        dc.DrawLine(a.x, py, a.x + 4, py);
        const wxString text = label(m_magAxis, i);
        if (!text.empty()) {
            const wxSize extent = dc.GetTextExtent(text);
            // Right-aligned, ending 2 pixels left of the axis, and centred on the tick's row.
            dc.DrawText(text, a.x - 2 - extent.x, py - extent.y / 2);
        }
    }

    // The right axis is drawn in any phase mode but 0, the same test that makes RecalcLayout leave
    // room for it.
    if (m_phaseMode == 0)
        return;
    const int right = a.x + a.width - 1;
    dc.SetPen(wxPen(m_colours[PhaseAxisColour], m_basePenWidth + 2));
    dc.DrawLine(right, a.y + a.height - 1, right, a.y);
    dc.SetTextForeground(m_colours[PhaseTextColour]);
    for (size_t i = 0; i < m_phaseAxis.grid.size(); ++i) {
        const int py =
            ValueToY(ClampInto(m_phaseAxis.grid[i], m_phaseAxis.min, m_phaseAxis.max), m_phaseAxis, m_phaseZeroRow);
        dc.DrawLine(right, py, right - 4, py);
        const wxString text = label(m_phaseAxis, i);
        if (!text.empty()) {
            const wxSize extent = dc.GetTextExtent(text);
            dc.DrawText(text, a.x + a.width + 3, py - extent.y / 2);
        }
    }
}

namespace {

// Points, joined by lines when `connect` is set.
void DrawSeries(wxDC& dc, const std::vector<wxPoint>& points, bool connect)
{
    if (points.empty())
        return;
    // DrawLines needs two points, so a single one is drawn as a point even when joining is on.
    if (connect && points.size() > 1) {
        dc.DrawLines(static_cast<int>(points.size()), points.data());
        return;
    }
    for (const wxPoint& p : points)
        dc.DrawPoint(p);
}

} // namespace

void zwxGraphicPlot::DrawCurves(wxDC& dc)
{
    // One buffer serves all the series; the reference either lambda returns holds only until the
    // next call.
    std::vector<wxPoint> pixels;
    const auto phasePixels = [&](const zwxGraphicDataArray& points) -> const std::vector<wxPoint>& {
        pixels.clear();
        for (const zwxGraphicData& p : points) {
            // Phase points are held to the axis ranges, so a curve beyond them runs along the
            // edge. Magnitude points are not, and the clip cuts them off.
            pixels.push_back(PhaseToPixel(ClampInto(p.frequency, m_xAxis.min, m_xAxis.max),
                                          ClampInto(p.value, m_phaseAxis.min, m_phaseAxis.max)));
        }
        return pixels;
    };
    const auto magnitudePixels = [&](const zwxGraphicDataArray& points) -> const std::vector<wxPoint>& {
        pixels.clear();
        for (const zwxGraphicData& p : points)
            pixels.push_back(ValueToPixel(p.frequency, p.value));
        return pixels;
    };

    // Mode 1 draws the single phase series and mode 2 the list of phase curves. Phase comes first,
    // so magnitude curves lie on top.
    if (m_phaseMode == 1) {
        dc.SetPen(wxPen(m_colours[PhaseSeriesColour], m_phaseSeriesPenWidth));
        DrawSeries(dc, phasePixels(m_phaseSeries), m_connectPoints != 0);
    } else if (m_phaseMode == 2) {
        for (const zwxGraphicCurveData& curve : m_phaseCurves) {
            dc.SetPen(wxPen(curve.colour, curve.penWidth));
            DrawSeries(dc, phasePixels(curve.points), m_connectPoints != 0);
        }
    }

    // Bars are drawn as outlines, so they do not cover the grid or the curves beneath.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    for (const zwxGraphicCurveData& curve : m_magCurves) {
        dc.SetPen(wxPen(curve.colour, curve.penWidth));
        const std::vector<wxPoint>& p = magnitudePixels(curve.points);
        if (curve.drawMode == 2) {
            for (size_t i = 0; i < p.size(); ++i) {
                // A bar reaches from the previous point's column to its own: points at 10, 20 and
                // 30 give bars 10 to 10, 10 to 20 and 20 to 30.
                const wxPoint& previous = p[i == 0 ? 0 : i - 1];
                dc.DrawPoint(p[i]);
                // Min and max put the corners in order whether the value lies above or below the
                // zero row.
                dc.DrawRectangle(wxRect(wxPoint(previous.x, std::min(p[i].y, m_magZeroRow)),
                                        wxPoint(p[i].x, std::max(p[i].y, m_magZeroRow))));
            }
        } else {
            DrawSeries(dc, p, curve.drawMode == 1);
        }
    }

    // Drawn last, so the single magnitude series lies over the added curves.
    dc.SetPen(wxPen(m_colours[MagnitudeSeriesColour], m_magSeriesPenWidth));
    DrawSeries(dc, magnitudePixels(m_magSeries), m_connectPoints != 0);
}

void zwxGraphicPlot::DrawHandles(wxDC& dc)
{
    // From last to first, so that the lowest number ends on top, the one FindHandleAt prefers. The
    // selected handle is then drawn a second time, filled, over all the others.
    for (int i = static_cast<int>(m_handles.GetCount()) - 1; i >= 0; --i)
        DrawHandle(dc, m_handles[i], false);
    if (m_selected >= 0 && static_cast<size_t>(m_selected) < m_handles.GetCount())
        DrawHandle(dc, m_handles[m_selected], true);
}

void zwxGraphicPlot::DrawHandle(wxDC& dc, const zwxFilterDragControl& handle, bool selected)
{
    if (handle.shape < 0 || handle.shape > 2)
        return;
    // Held to the axis ranges, so a handle set beyond them still shows at the nearest edge.
    const wxPoint p = ValueToPixel(ClampInto(handle.frequency, m_xAxis.min, m_xAxis.max),
                                   ClampInto(handle.value, m_magAxis.min, m_magAxis.max));
    dc.SetPen(wxPen(handle.colour, 2));
    // The fill alone marks the selected handle; the outline stays the same.
    dc.SetBrush(selected ? wxBrush(handle.colour) : *wxTRANSPARENT_BRUSH);
    const wxRect box(p.x - kHandleHalf, p.y - kHandleHalf, kHandleSize, kHandleSize);
    if (handle.shape == 2)
        dc.DrawRectangle(box);
    else
        dc.DrawEllipse(box);
}
