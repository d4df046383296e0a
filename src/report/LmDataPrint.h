#pragma once

#include <array>
#include <vector>

#include "report/DeviceDataPrint.h"
#include "report/FamilySections.h"

class CGanging;
class CLmDeviceData;

// The processor report: a page per input, a page per output pair, the graph page and the
// program page, as `part` and `includeGraph` choose.
class LmDataPrint : public DeviceDataPrint {
public:
    int GetPageCount() override;
    void PrintPage(wxDC& dc, int page) override;

    void DrawPageHeader(wxDC& dc);
    // Preset kind 3, 11 or 12, or access level 2 and above.
    bool IsDetailedOutput() const;

    // Input 0 is A, 1 is B; pair p holds outputs 2p and 2p + 1 (from 0).
    void DrawInputPage(wxDC& dc, int input);
    void DrawOutputPairPage(wxDC& dc, int pair);
    void DrawGraphPage(wxDC& dc);
    void DrawProgramPage(wxDC& dc);

    void DrawInputTitle(wxDC& dc, int input);
    void DrawInputLevelSection(wxDC& dc, int input);
    void DrawCompressorSection(wxDC& dc, int input);
    void DrawDynamicEqSection(wxDC& dc, int input);
    void DrawInputEqSection(wxDC& dc, int input);
    void DrawGraphicEqSection(wxDC& dc, int input);

    // Outputs count from 0.
    void DrawOutputTitle(wxDC& dc, int output, int y);
    void DrawOutputLevelSection(wxDC& dc, int output, int y);
    void DrawOutputLevelShortSection(wxDC& dc, int output, int y);
    void DrawLimiterSection(wxDC& dc, int output, int y);
    void DrawXoverSection(wxDC& dc, int output, int y);
    void DrawOutputEqSection(wxDC& dc, int output, int y);

    void DrawDevicePropertiesSection(wxDC& dc);
    void DrawEnvironmentSection(wxDC& dc);
    void DrawRoutingSection(wxDC& dc);
    void DrawInputGangingSection(wxDC& dc);
    void DrawOutputGangingSection(wxDC& dc);
    void DrawRtaSection(wxDC& dc);
    // Program n from 0.
    void DrawProgramTitle(wxDC& dc, int n, int x, int y);
    void DrawProgramSection(wxDC& dc, int n, int x, int y);

    // Clears the first n rows and columns, then takes the links of the table among them.
    void FillGangMatrix(const CGanging& table, int n);

protected:
    void TakeData(CDeviceData* data) override;

private:
    sonvia::PageList Pages();
    void Draw(wxDC& dc, int x, int y, const sonvia::ReportSection& section);
    // The ganging grid of n channels: labels of row i and column j, cells "GANGED" off the
    // diagonal where linked.
    sonvia::ReportSection GangingSection(const CGanging& table, int n, const std::vector<wxString>& rowLabels,
                                         const std::vector<wxString>& columnLabels);

    CLmDeviceData* m_data = nullptr;
    std::array<std::array<bool, 8>, 8> m_gangMatrix{};

    wxDECLARE_DYNAMIC_CLASS(LmDataPrint);
};
