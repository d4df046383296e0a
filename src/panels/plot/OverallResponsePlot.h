#pragma once

#include <array>

#include <wx/panel.h>

#include "widgets/response/zwxGraphicData.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicLevel.h"
#include "widgets/response/zwxGraphicXover.h"

class CDeviceData;
class CDeviceNode;
class CLevel;
class CStaticEq;
class CXover;
class wxCheckBox;
class wxRadioButton;
class wxStaticText;
class zwxGraphicPlot;

namespace sonvia {

// The blocks an overall response is computed from.
struct OverallBlocks {
    static constexpr int kMaxOutputs = 6;
    struct Output {
        CLevel* level = nullptr;
        CStaticEq* eq = nullptr;
        CXover* xover = nullptr;
    };
    CStaticEq* inputEq = nullptr;
    std::array<Output, kMaxOutputs> outputs{};
};

// What the families' overall plots differ in.
struct OverallPlotTraits {
    // Fills the blocks of the family's device data (input 1, every output slot) and gives
    // the device's output count; 0 and nothing bound for data of another family.
    int (*bind)(CDeviceData* data, OverallBlocks& blocks);
    int slots;
    // Every slot is computed and output 1 is always drawn; otherwise only the device's.
    bool computeAllSlots;
    const char* const* legends;
    int legendSpacerHeight;
};

// Every output's summed magnitude response on one plot: its two crossover filters and, by
// three check boxes, its static EQ, its level block and input 1's static EQ. The page
// recomputes the curves on each refresh; the options only re-sum the stored curves. The
// range and the boxes are kept in the node so that the editor reopens with them. The panel
// only shows: it writes nothing and notifies nothing.
class OverallResponsePlot : public wxPanel {
public:
    static constexpr int kBands = 5;
    static constexpr int kFilters = 2;
    static constexpr int kPlotWidth = 570;
    static constexpr int kPlotHeight = 200;
    static constexpr double kSampleRate = 96000.0;

    OverallResponsePlot() = default;

    void SetupAxes();
    void UpdateOptions();
    void CalcInputEqCurves();
    void CalcGainCurves();
    void CalcOutputEqCurves();
    void CalcXoverCurves();
    void CalcAllCurves();
    void SumCurves();
    // What a page refresh runs: the options shown, every curve computed, the totals summed.
    void Recompute();

    zwxGraphicPlot* GetPlot() const { return m_plot; }
    int GetOutputCount() const { return m_outputs; }
    int GetDrawnOutputs() const;
    int GetRange() const { return m_range; }
    const zwxGraphicDataArray& GetTotalMagnitude(int output) const { return m_paths[output].total.magnitude; }
    wxStaticText* GetLegend(int output) const { return m_legends[output]; }

protected:
    bool Create(wxWindow* parent, CDeviceNode* node, const OverallPlotTraits& traits);

private:
    struct Curve {
        zwxGraphicDataArray magnitude;
        zwxGraphicDataArray phase;
    };
    struct OutputPath {
        zwxGraphicLevel level;
        std::array<zwxGraphicEq, kBands> eq;
        std::array<zwxGraphicXover, kFilters> xover;
        Curve levelCurve;
        std::array<Curve, kBands> eqCurves;
        std::array<Curve, kFilters> xoverCurves;
        Curve total;
    };

    void CreateControls();
    int ComputedOutputs() const;
    void SetRange(int range);
    void OnInclude(wxCommandEvent& event, bool& flag, bool CDeviceNode::*nodeFlag);

    CDeviceNode* m_node = nullptr;
    CDeviceData* m_data = nullptr;
    OverallPlotTraits m_traits{};
    int m_outputs = 0;
    int m_range = 0;
    bool m_includeInputEq = false;
    bool m_includeOutputEq = false;
    bool m_includeGains = false;

    std::array<zwxGraphicEq, kBands> m_inputEq;
    std::array<Curve, kBands> m_inputCurves;
    std::array<OutputPath, OverallBlocks::kMaxOutputs> m_paths;

    wxRadioButton* m_narrow = nullptr;
    wxRadioButton* m_wide = nullptr;
    zwxGraphicPlot* m_plot = nullptr;
    wxCheckBox* m_inputEqBox = nullptr;
    wxCheckBox* m_gainsBox = nullptr;
    wxCheckBox* m_outputEqBox = nullptr;
    std::array<wxStaticText*, OverallBlocks::kMaxOutputs> m_legends{};
};

} // namespace sonvia

// The families' overall plots: the family's row over the same panel.
#define SONVIA_OVERALL_PLOT(Name)                                                                     \
    class Name : public sonvia::OverallResponsePlot {                                                 \
    public:                                                                                           \
        Name() = default;                                                                             \
        Name(wxWindow* parent, CDeviceNode* node);                                                    \
                                                                                                      \
    private:                                                                                          \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                \
    };

SONVIA_OVERALL_PLOT(BrisaGlobalGraphicPlotpanel)
SONVIA_OVERALL_PLOT(RuvoGlobalGraphicPlotpanel)
SONVIA_OVERALL_PLOT(LmGlobalGraphicPlotpanel)
