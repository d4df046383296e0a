#pragma once

#include <vector>

#include "report/DeviceDataPrint.h"
#include "report/FamilySections.h"

class CRuvoDeviceData;

// The amplifier report: pages of input pairs and output pairs and the graph page, as
// `part` and `includeGraph` choose.
class RuvoDataPrint : public DeviceDataPrint {
public:
    int GetPageCount() override;
    void PrintPage(wxDC& dc, int page) override;

    // Preset kind 3, 11 or 12, or access level 2 and above.
    bool IsDetailedOutput() const;
    void DrawPageHeader(wxDC& dc);

    // First channel 0 or 2.
    void DrawInputPairPage(wxDC& dc, int first);
    void DrawOutputPairPage(wxDC& dc, int first);
    void DrawGraphPage(wxDC& dc);

    // Channels count from 0.
    void DrawInputTitle(wxDC& dc, int input, int y);
    void DrawInputLevelSection(wxDC& dc, int input, int y);
    void DrawCompressorSection(wxDC& dc, int input, int y);
    void DrawConfigurationSection(wxDC& dc, int input, int y);
    void DrawInputEqSection(wxDC& dc, int input, int y);
    void DrawOutputTitle(wxDC& dc, int output, int y);
    void DrawOutputLevelSection(wxDC& dc, int output, int y);
    void DrawOutputLevelShortSection(wxDC& dc, int output, int y);
    void DrawLimiterSection(wxDC& dc, int output, int y);
    void DrawXoverSection(wxDC& dc, int output, int y);
    void DrawDynamicEqSection(wxDC& dc, int output, int y);
    void DrawOutputEqSection(wxDC& dc, int output, int y);
    void DrawDevicePropertiesSection(wxDC& dc);
    void DrawEnvironmentSection(wxDC& dc);

protected:
    void TakeData(CDeviceData* data) override;

private:
    sonvia::PageList Pages();
    bool IsFourChannel() const;
    void Draw(wxDC& dc, int x, int y, const sonvia::ReportSection& section);

    CRuvoDeviceData* m_data = nullptr;

    wxDECLARE_DYNAMIC_CLASS(RuvoDataPrint);
};
