#pragma once

#include <array>

#include <wx/panel.h>

#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/response/zwxGraphicData.h"
#include "widgets/response/zwxGraphicDynEq.h"

class CDeviceNode;
class CDynEq;
class CDynamicEq;
class zwxFilterDragControl;

namespace sonvia {

// Where a dynamic-EQ band's drag handle sits: (Hz, dB) at the band's full gain, shelves at
// 0.71 of it; a shape outside 0..2 sits on 0 dB. On or off does not move it.
void DynEqHandlePosition(const CDynEq& band, double& frequency, double& value);

// The response of the three bands of a dynamic EQ: each band keeps its last curves, the
// plot shows their sum, the notified band's own curve and a handle per band. The graph
// edits nothing: handle events go to the band rows, whose notifications make the page call
// UpdateCurves. The family's row gives the frame and the order of a full update.
class DynEqResponseGraph : public FramedGraph {
public:
    static constexpr int kBands = 3;
    static constexpr int kAll = 256;
    static constexpr double kSampleRate = 96000.0;

    DynEqResponseGraph() = default;

    // Band 0..2, or 256 for all three; the sum is redrawn whatever the number.
    void UpdateCurves(int band);

    // The band rows the page hands over after building its section; not owned.
    void SetBandRow(int band, wxWindow* row);
    wxWindow* GetBandRow(int band) const;

    const zwxGraphicDataArray& GetTotalMagnitude() const { return m_totalMag; }
    const zwxGraphicDataArray& GetTotalPhase() const { return m_totalPhase; }

protected:
    bool Create(wxWindow* parent, CDynamicEq* block, CDeviceNode* node, const EqGraphTraits& traits);

private:
    void BuildGraph() override;
    void InitHandles();
    zwxFilterDragControl MakeHandle(int band) const;
    void RecomputeBand(int band);
    void SumCurves();
    void AddOwnCurve(int band);
    void PostToRows(const wxCommandEvent& event);
    void OnPlotHandleChange(wxCommandEvent& event);
    void OnPlotHandleSelect(wxCommandEvent& event);
    void OnPanelNotify(wxCommandEvent& event);

    CDynamicEq* m_block = nullptr;

    std::array<wxWindow*, kBands> m_rows{};
    std::array<zwxGraphicDynEq, kBands> m_calc;
    std::array<zwxGraphicDataArray, kBands> m_bandMag, m_bandPhase;
    zwxGraphicDataArray m_totalMag, m_totalPhase;
    zwxGraphicDataArray m_ownMag, m_ownPhase;

    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia

class BrisaDynEqGraphpanel : public sonvia::DynEqResponseGraph {
public:
    BrisaDynEqGraphpanel() = default;
    BrisaDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaDynEqGraphpanel);
};

class RuvoDynEqGraphpanel : public sonvia::DynEqResponseGraph {
public:
    RuvoDynEqGraphpanel() = default;
    RuvoDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoDynEqGraphpanel);
};

class LmDynEqGraphpanel : public sonvia::DynEqResponseGraph {
public:
    LmDynEqGraphpanel() = default;
    LmDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmDynEqGraphpanel);
};
