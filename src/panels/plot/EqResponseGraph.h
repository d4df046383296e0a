#pragma once

#include <array>

#include <wx/panel.h>

#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/response/zwxGraphicData.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicXover.h"

class CDeviceNode;
class CParEq;
class CStaticEq;
class CXovEq;
class CXover;
class zwxFilterDragControl;
class zwxGraphicPlot;

namespace sonvia {

// Kinds of what UpdateCurves recomputes.
enum CurveKind { kCurveBand = 0, kCurveFilter = 2 };

// Where a band's or a filter's drag handle sits: (Hz, dB).
void BandHandlePosition(const CParEq& band, double& frequency, double& value);
void XoverHandlePosition(const CXovEq& filter, double& frequency, double& value);

// The response of the five bands of a static EQ and, on an output, the two filters of its
// crossover: each band and filter keeps its last curves, the plot shows their sum, the
// changed one's own curve and a drag handle each (bands 0 to 4, filters 5 and 6). The
// graph edits nothing: handle events go to the row of the band or filter, which writes the
// value and notifies its page, and the page calls UpdateCurves.
class EqResponseGraph : public FramedGraph {
public:
    static constexpr int kBands = 5;
    static constexpr int kFilters = 2;
    static constexpr int kFirstFilterHandle = kBands;
    static constexpr int kAll = 256;
    static constexpr double kSampleRate = 96000.0;

    EqResponseGraph();
    ~EqResponseGraph() override;

    // Band 0..4 of kind 0, filter 0..1 of kind 2, or 256 for every band and filter; the
    // sum is redrawn whatever the number.
    void UpdateCurves(int number, int kind = kCurveBand);
    // A change from the device: that band's or filter's curve and handle (256: every one
    // of the kind) and the sum, redrawn; the selection and the shown own curve stay (the
    // own curve follows when it is this one's).
    void RefreshCurve(int number, int kind);

    // The rows the page hands over after building its sections; not owned.
    void SetBandRow(int band, wxWindow* row);
    void SetFilterRow(int filter, wxWindow* row);
    wxWindow* GetBandRow(int band) const;
    wxWindow* GetFilterRow(int filter) const;

    int GetOutputIndex() const { return m_output; }
    int GetFilterCount() const { return m_xover ? kFilters : 0; }
    const zwxGraphicDataArray& GetTotalMagnitude() const { return m_totalMag; }
    const zwxGraphicDataArray& GetTotalPhase() const { return m_totalPhase; }

    // Crossover colour of a filter of an output; bright and dark colour of a band.
    static wxColour FilterColour(int filter, int output);

protected:
    // xover null: the input graph, bands only.
    bool CreateGraph(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node, int output,
                     const EqGraphTraits& traits);

private:
    void BuildGraph() override;
    void InitHandles();
    void UpdateHandle(int index, int kind);
    zwxFilterDragControl MakeHandle(int index) const;
    void RecomputeBand(int band);
    void RecomputeFilter(int filter);
    void SumCurves();
    void AddOwnCurve(int number, int kind);
    void ShowSum();
    void OnPlotHandleChange(wxCommandEvent& event);
    void OnPlotHandleSelect(wxCommandEvent& event);
    void OnPanelNotify(wxCommandEvent& event);

    CStaticEq* m_staticEq = nullptr;
    CXover* m_xover = nullptr;
    int m_output = 0;

    std::array<wxWindow*, kBands> m_bandRows{};
    std::array<wxWindow*, kFilters> m_filterRows{};
    std::array<zwxGraphicEq, kBands> m_bandCalc;
    std::array<zwxGraphicXover, kFilters> m_filterCalc;
    std::array<zwxGraphicDataArray, kBands> m_bandMag, m_bandPhase;
    std::array<zwxGraphicDataArray, kFilters> m_filterMag, m_filterPhase;
    zwxGraphicDataArray m_totalMag, m_totalPhase;
    zwxGraphicDataArray m_ownMag, m_ownPhase;
    // Whose own curve the plot shows; -1 none.
    int m_ownNumber = -1;
    int m_ownKind = kCurveBand;

    wxDECLARE_EVENT_TABLE();
};

// The input EQ graph: five bands of an input's static EQ.
class InEqGraph : public EqResponseGraph {
public:
    InEqGraph() = default;

protected:
    bool Create(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node, const EqGraphTraits& traits)
    {
        return CreateGraph(parent, staticEq, nullptr, node, 0, traits);
    }
};

// The output graph: five bands of an output's static EQ and the two crossover filters.
class OutEqGraph : public EqResponseGraph {
public:
    OutEqGraph() = default;

protected:
    bool Create(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node, int output,
                const EqGraphTraits& traits)
    {
        return CreateGraph(parent, staticEq, xover, node, output, traits);
    }
};

} // namespace sonvia

class BrisaInEqGraphpanel : public sonvia::InEqGraph {
public:
    BrisaInEqGraphpanel() = default;
    BrisaInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaInEqGraphpanel);
};

class RuvoInEqGraphpanel : public sonvia::InEqGraph {
public:
    RuvoInEqGraphpanel() = default;
    RuvoInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoInEqGraphpanel);
};

class LmInEqGraphpanel : public sonvia::InEqGraph {
public:
    LmInEqGraphpanel() = default;
    LmInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmInEqGraphpanel);
};

class BrisaOutEqGraphpanel : public sonvia::OutEqGraph {
public:
    BrisaOutEqGraphpanel() = default;
    BrisaOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node, int output);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaOutEqGraphpanel);
};

class RuvoOutEqGraphpanel : public sonvia::OutEqGraph {
public:
    RuvoOutEqGraphpanel() = default;
    RuvoOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node, int output);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoOutEqGraphpanel);
};

class LmOutEqGraphpanel : public sonvia::OutEqGraph {
public:
    LmOutEqGraphpanel() = default;
    LmOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node, int output);

private:
    wxDECLARE_DYNAMIC_CLASS(LmOutEqGraphpanel);
};
