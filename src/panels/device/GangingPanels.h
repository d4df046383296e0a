#pragma once

#include <vector>

#include "model/CGanging.h"
#include "panels/common/DevicePanel.h"

class CLmDeviceData;
class COptions;
class wxButton;
class wxCheckBox;
class wxStaticText;

namespace sonvia {

// One tick box of the ganging matrix.
struct GangBox {
    bool shown = true;
    bool ticked = false;
    bool enabled = true;
};

// Links column channel t into row channel k's gang (ticked) or takes it out; the masks
// stay a set of disjoint gangs.
void SetLink(CGanging& table, int channels, int k, int t, bool ticked);

// The boxes (row-major, channels x channels) from the table: with the switch on, the
// upper triangle shows the links, the diagonal is disabled, and a box is enabled only
// while no earlier row's gang covers its row and, with `restrict`, the reference gangs
// the pair. With the switch off, columns from 1 show the links disabled and column 0
// keeps its boxes as they were.
void RefreshChecks(const CGanging& table, int channels, const CGanging* reference, bool restrict,
                   std::vector<GangBox>& boxes);

} // namespace sonvia

// The "ganged with" matrix of one ganging table (the parent's working copy).
class LmEditGangingpanel : public sonvia::DevicePanel {
public:
    LmEditGangingpanel() = default;
    LmEditGangingpanel(wxWindow* parent, int channels, CGanging* table, CDeviceNode* node, wxWindowID id,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

    void SetLink(int k, int t, bool ticked);
    void RefreshChecks();
    void ApplyAccessState(const COptions& options);
    void SetReference(const CGanging* reference, bool restrict);

    int GetChannels() const { return m_channels; }
    wxCheckBox* GetBox(int row, int column) const;
    wxStaticText* GetRowLabel(int row) const { return m_rowLabels[static_cast<size_t>(row)]; }
    wxStaticText* GetColumnLabel(int column) const { return m_columnLabels[static_cast<size_t>(column)]; }
    // As a click on the box at (row, column).
    void Tick(int row, int column, bool ticked);

protected:
    void CreateControls() override;

private:
    void OnCheck(wxCommandEvent& event);

    int m_channels = 0;
    CGanging* m_table = nullptr;
    const CGanging* m_reference = nullptr;
    bool m_restrict = false;
    std::vector<sonvia::GangBox> m_states;
    std::vector<wxCheckBox*> m_boxes;
    std::vector<wxStaticText*> m_rowLabels;
    std::vector<wxStaticText*> m_columnLabels;

    wxDECLARE_DYNAMIC_CLASS(LmEditGangingpanel);
};

namespace sonvia {

// What the input and output ganging panels differ in.
struct GangingSide {
    bool output;
    int windowId;
    int applyId;
    const char* title;
    int matrixId;
};

// A ganging table edited on a working copy and written back into the device data on
// "Apply Changes" after a confirmation; applying copies each gang's first channel onto
// the others and, on a connected node, downloads the setup image.
class GangingPanel : public DevicePanel {
public:
    // As "Apply Changes" with the answer given (true: Yes).
    void Apply(bool confirmed);
    void ApplyAccessState(const COptions& options);

    const CGanging& GetWorkingTable() const { return m_working; }
    LmEditGangingpanel* GetMatrix() const { return m_matrix; }
    wxButton* GetApplyButton() const { return m_apply; }
    bool HasPendingChanges() const { return m_pending; }

protected:
    explicit GangingPanel(const GangingSide& side) : m_side(&side) {}
    void Construct(wxWindow* parent, CDeviceNode* node);
    void CreateControls() override;

private:
    CLmDeviceData* Data() const;
    CGanging* DeviceTable() const;
    int Channels() const;
    void OnApply(wxCommandEvent& event);

    const GangingSide* m_side;
    wxButton* m_apply = nullptr;
    LmEditGangingpanel* m_matrix = nullptr;
    bool m_pending = false;
    CGanging m_working;
};

} // namespace sonvia

class LmInputGangingpanel : public sonvia::GangingPanel {
public:
    LmInputGangingpanel();
    LmInputGangingpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmInputGangingpanel);
};

class LmOutputGangingpanel : public sonvia::GangingPanel {
public:
    LmOutputGangingpanel();
    LmOutputGangingpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmOutputGangingpanel);
};
