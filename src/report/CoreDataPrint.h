#pragma once

#include <array>

#include <wx/gdicmn.h>

#include "report/DeviceDataPrint.h"

class CCoreDeviceData;

// The loudspeaker report: an inputs page, an outputs page and the response-graph page, or
// one not-printable page for a demo device or corrupted data.
class CoreDataPrint : public DeviceDataPrint {
public:
    int GetPageCount() override;
    void PrintPage(wxDC& dc, int page) override;

    void DrawPageHeader(wxDC& dc);
    void DrawNotPrintablePage(wxDC& dc);
    void DrawInputsPage(wxDC& dc);
    void DrawOutputsPage(wxDC& dc);
    void DrawGraphPage(wxDC& dc, bool fullGraph);

    void DrawInputTitle(wxDC& dc);
    // kind 128 "OUT LOW", any other "OUT HIGH".
    void DrawOutputTitle(wxDC& dc, int kind, int y);
    void DrawInputLevelSection(wxDC& dc);
    void DrawCompressorSection(wxDC& dc);
    void DrawInputEqSection(wxDC& dc);
    void DrawDynamicEqSection(wxDC& dc);
    // Outputs count from 1.
    void DrawOutputLevelSection(wxDC& dc, int output);
    void DrawLimiterSection(wxDC& dc, int output);
    void DrawXoverSection(wxDC& dc, int output);
    void DrawOutputEqSection(wxDC& dc, int output);
    void DrawOutputLevelShortSection(wxDC& dc, int output);
    void DrawHighPassSection(wxDC& dc);
    void DrawLowPassSection(wxDC& dc);
    void DrawDevicePropertiesSection(wxDC& dc);
    void DrawEnvironmentSection(wxDC& dc);

    static bool HasHighOutput(int type);
    // Advanced mode on and access level 2 or above.
    bool IsDetailed() const;

protected:
    void TakeData(CDeviceData* data) override;

private:
    // Section slots, each placed by the page just before it is drawn.
    enum Slot {
        kInputTitle,
        kInputLevel,
        kCompressor,
        kDynamicEq,
        kInputEq,
        kEnvironment,
        kOutputLevel,
        kLimiter,
        kXover,
        kOutputEq,
        kShortLevel,
        kPassFilter,
        kDeviceProperties,
        kSlotCount,
    };
    void Place(Slot slot, int x, int y) { m_positions[slot] = wxPoint(x, y); }
    void Draw(wxDC& dc, Slot slot, const sonvia::ReportSection& section);
    bool IsPrintable() const;

    std::array<wxPoint, 14> m_positions{};
    CCoreDeviceData* m_data = nullptr;

    wxDECLARE_DYNAMIC_CLASS(CoreDataPrint);
};
