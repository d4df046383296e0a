#pragma once

#include <array>
#include <memory>

#include "panels/common/DevicePanel.h"
#include "panels/common/ValueField.h"

class COptions;
class CXovEq;
class CXover;
class wxComboBox;
class wxDC;
class wxStaticText;
class wxTextCtrl;

namespace sonvia {

struct EqFamily;

// One crossover filter: its "LP" or "HP" label in the filter's curve colour, the type
// list of the 13 kinds and the frequency between its arrows. Changes are clamped, written
// and posted (queued) to the section as "XOVER;<word>" with the filter number.
class XovRow : public DevicePanel {
public:
    static constexpr int kLowPass = 0;
    static constexpr int kHighPass = 1;
    // The filter number of a focus that left the section.
    static constexpr int kNoFilter = 256;

    using DevicePanel::PostNotify;

    void UpdateControls();
    void ApplyAccessState(const COptions& options);
    void Highlight();
    void ClearHighlight();
    bool IsHighlighted() const { return m_highlighted; }
    void SetType(int code);
    void SetFreq(int index);
    int ClampFreq(int index) const;
    int ClampType(int code) const;
    // Widens the type list to its longest type as the toolkit measures it once shown;
    // true when it grew.
    bool FitTypeList();
    // A preset's filter: frequency, then type, each clamped; "SETDEFAULT". Bypass stays.
    void ApplyFilter(const CXovEq& source);
    void PostNotify(const wxString& word);

    CXovEq* GetFilter() const { return m_filter; }
    int GetFilterNumber() const { return m_number; }
    int GetRowKind() const { return m_kind; }
    wxTextCtrl* GetSideLabel() const { return m_label; }
    wxComboBox* GetTypeList() const { return m_typeList; }
    ValueField& FreqField() const { return *m_freqField; }
    // The row's face as a paint draws it where the family frames its rows: the client area
    // in the background colour, a frame of the client size in the text colour.
    void DrawFrame(wxDC& dc) const;

protected:
    XovRow() = default;
    ~XovRow() override;
    bool CreateRow(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind, const EqFamily& family);

private:
    void CreateControls() override;
    void StepFreq(int direction);
    void EnteredFreq(bool parsed, int index);
    void OnTypeSelected(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnFreqKillFocus(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnGraphDrag(wxCommandEvent& event);
    void OnGraphSelect(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CXovEq* m_filter = nullptr;
    int m_number = 0;
    int m_kind = kLowPass;
    int m_freq = 120;
    int m_type = 0;
    bool m_highlighted = false;
    ValueLimits m_freqLimits{0, 220, 0, 220};
    ValueLimits m_typeLimits{0, 25, 0, 25};
    wxTextCtrl* m_label = nullptr;
    wxComboBox* m_typeList = nullptr;
    std::unique_ptr<ValueField> m_freqField;
};

// The crossover of an output: headings over the high-pass row (first filter) and the
// low-pass row (second). Passes the rows' notifications on (the other row loses its red)
// and, where the family has them, copies, pastes, saves and loads "xov" presets.
class XoverSection : public DevicePanel {
public:
    void UpdateFromDevice(int node, int page, int reg, int spare);
    void ApplyAccessState(const COptions& options);
    void ClearOtherHighlights(int filter);
    void ClearHighlights();
    // The rows' FitTypeList, the head over the lists following them; true when one grew.
    bool FitTypeLists();
    void ApplyPreset(const CXover& preset);
    bool CanApplyPresets(const COptions& options) const;

    void CopyToClipboard();
    void PasteFromClipboard();
    bool SaveToFile();
    bool LoadFromFile();

    XovRow* GetRow(int index) const { return index == 0 || index == 1 ? m_rows[index] : nullptr; }
    CXover* GetBlock() const { return m_block; }

protected:
    XoverSection() = default;
    bool CreateSection(wxWindow* parent, CXover* block, CDeviceNode* node, wxWindowID id, const EqFamily& family);

private:
    void CreateControls() override;
    void ApplyAndRefresh(const CXover& preset);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPanelNotify(wxCommandEvent& event);

    const EqFamily* m_family = nullptr;
    CXover* m_block = nullptr;
    std::array<XovRow*, 2> m_rows{};
    wxStaticText* m_typeHead = nullptr;
};

// The crossover colour of a filter block's display data (output 128 + n, filter 0 or 1);
// grey for data outside the table.
wxColour XoverLabelColour(const CXovEq& filter);

} // namespace sonvia

class BrisaXovEqpanel : public sonvia::XovRow {
public:
    BrisaXovEqpanel() = default;
    BrisaXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaXovEqpanel);
};

class RuvoXovEqpanel : public sonvia::XovRow {
public:
    RuvoXovEqpanel() = default;
    RuvoXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoXovEqpanel);
};

class LmXovEqpanel : public sonvia::XovRow {
public:
    LmXovEqpanel() = default;
    LmXovEqpanel(wxWindow* parent, CXovEq* filter, CDeviceNode* node, int kind);

private:
    wxDECLARE_DYNAMIC_CLASS(LmXovEqpanel);
};

class BrisaXoverpanel : public sonvia::XoverSection {
public:
    BrisaXoverpanel() = default;
    BrisaXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaXoverpanel);
};

class RuvoXoverpanel : public sonvia::XoverSection {
public:
    RuvoXoverpanel() = default;
    RuvoXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoXoverpanel);
};

class LmXoverpanel : public sonvia::XoverSection {
public:
    LmXoverpanel() = default;
    LmXoverpanel(wxWindow* parent, CXover* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmXoverpanel);
};
