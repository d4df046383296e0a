#pragma once

#include <array>
#include <vector>

#include <wx/gdicmn.h>

#include "panels/common/DevicePanel.h"

class CGlobalInfo;
class CLmDeviceData;
class COptions;
class wxControlWithItems;
class wxDC;
class wxPaintEvent;
class wxStaticText;

namespace sonvia {

// Base of the processor's routing panels: a title over rows of read-only lists, each
// choice stored, written at once and never refreshed from the device afterwards.
class RoutingListPanel : public DevicePanel {
public:
    wxControlWithItems* GetList(int row = 0) const { return m_lists[static_cast<size_t>(row)]; }
    wxStaticText* GetTitle() const { return m_title; }

protected:
    // A row: its label (null: none), list id and entries; a choice rather than a combo box.
    struct Row {
        const char* label;
        int id;
        std::vector<wxString> entries;
        bool choice = false;
    };

    CLmDeviceData* Data() const;
    void BuildLists(const wxString& title, const std::vector<Row>& rows, bool normalLabels);
    // Selects the position (none when it names no entry).
    void Select(int row, int position);
    // The shared rule on the parameter's flags; an editable list is enabled only when
    // `condition` holds.
    static void ApplyListAccess(const COptions& options, const CGlobalInfo& flags, bool condition,
                                std::initializer_list<wxWindow*> windows);
    // The processor's preset kind allows editing (3, 11, 12).
    bool KindAllows() const;
    // Advanced mode at level 2 or 3, or the kind allows.
    bool AdvancedOrKind(const COptions& options) const;

    wxStaticText* m_title = nullptr;
    std::vector<wxControlWithItems*> m_lists;
};

} // namespace sonvia

// The digital input's trim, 15 at the first position down to 0 (six-output processor only).
class LmDigitalInputTrimpanel : public sonvia::RoutingListPanel {
public:
    static constexpr int kWindowId = 22022;

    LmDigitalInputTrimpanel() = default;
    LmDigitalInputTrimpanel(wxWindow* parent, CDeviceNode* node) { Create(parent, node); }
    bool Create(wxWindow* parent, CDeviceNode* node);

    void SetTrim(int value);
    void ApplyAccessState(const COptions& options);

protected:
    void CreateControls() override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmDigitalInputTrimpanel);
};

// Analog or digital input.
class LmInputRoutingpanel : public sonvia::RoutingListPanel {
public:
    static constexpr int kWindowId = 22023;

    LmInputRoutingpanel() = default;
    LmInputRoutingpanel(wxWindow* parent, CDeviceNode* node) { Create(parent, node); }
    bool Create(wxWindow* parent, CDeviceNode* node);

    // Also copied into both inputs' routing (not sent).
    void SetInputSource(int value);
    void ApplyAccessState(const COptions& options);

protected:
    void CreateControls() override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmInputRoutingpanel);
};

// The source of each of the six outputs: "Input A", "Input B" or "Input A+B".
class LmOutputRoutingpanel : public sonvia::RoutingListPanel {
public:
    static constexpr int kWindowId = 22028;
    static constexpr int kOutputs = 6;

    LmOutputRoutingpanel() = default;
    LmOutputRoutingpanel(wxWindow* parent, CDeviceNode* node);

    // Output n from 1.
    void SetOutputSource(int output, int value);
    void UpdateFromDevice();
    void ApplyAccessState(const COptions& options);

protected:
    void CreateControls() override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmOutputRoutingpanel);
};

// Whether the output meters read before or after the mute.
class LmRoutingOutMeterspanel : public sonvia::RoutingListPanel {
public:
    static constexpr int kWindowId = 22029;

    LmRoutingOutMeterspanel() = default;
    LmRoutingOutMeterspanel(wxWindow* parent, CDeviceNode* node);

    void SetMeterTap(int value);
    void ApplyAccessState(const COptions& options);

protected:
    void CreateControls() override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmRoutingOutMeterspanel);
};

namespace sonvia {

// The routing diagram's lines: three buses (by source value 0, 1, 2), three source stubs
// and six output lines, each a rectangle of width or height 0; an output whose source is
// not 0, 1 or 2 has an empty line.
struct RoutingLayout {
    int u = 0;
    int v = 0;
    std::array<wxRect, 3> buses;
    std::array<wxRect, 3> stubs;
    std::array<wxRect, 6> outputs;

    // Where each output leaves its bus (the green marks); outputs without a bus are left out.
    std::vector<wxPoint> Marks() const;
};

} // namespace sonvia

// A painted diagram of the sources feeding the six outputs, read once when built.
class LmDisplayRoutingpanel : public sonvia::DevicePanel {
public:
    static constexpr int kWindowId = 22027;

    LmDisplayRoutingpanel() = default;
    LmDisplayRoutingpanel(wxWindow* parent, CDeviceNode* node, const wxSize& size);

    // From the panel size: U = width / 10, V = height / 22.
    static sonvia::RoutingLayout ComputeLayout(const wxSize& size, const std::array<int, 6>& sources);

    void ReadRouting();
    const sonvia::RoutingLayout& GetLayout() const { return m_layout; }
    const wxString& GetCaption() const { return m_caption; }
    void DrawDiagram(wxDC& dc);

protected:
    void CreateControls() override;

private:
    void OnPaint(wxPaintEvent& event);

    int m_inputSource = 0;
    std::array<int, 6> m_sources{};
    wxString m_caption;
    wxSize m_buildSize;
    sonvia::RoutingLayout m_layout;

    wxDECLARE_DYNAMIC_CLASS(LmDisplayRoutingpanel);
};
