#pragma once

#include <array>

#include <wx/string.h>
#include <wx/window.h>

#include "panels/common/DevicePanel.h"

class CGeq28;
class CGeqln;
class COptions;
class wxComboBox;
class wxStaticText;
class zwxButton;
class zwxCheckButton;
class zwxFader;

namespace sonvia {

// The gain under a band's fader, centred in its font. A new text repaints the text alone,
// from extents measured once per text; a native label would have the window measured again.
class GainText : public wxWindow {
public:
    GainText(wxWindow* parent, const wxString& text);

    void SetLabel(const wxString& text) override;
    wxString GetLabel() const override { return m_text; }
    bool SetFont(const wxFont& font) override;

protected:
    wxSize DoGetBestSize() const override;

private:
    void OnPaint(wxPaintEvent& event);
    wxSize Extent(const wxString& text) const;

    wxString m_text;
    // The font's description: the key of the measured extents.
    wxString m_fontKey;
};

} // namespace sonvia

// One band of the processor's graphic EQ: the band's centre frequency, a fader for its gain
// and the gain in dB below. Moving the fader writes the gain; everything else is the page's.
class LmGeqlnCtrlpanel : public sonvia::DevicePanel {
public:
    static constexpr int kGainLow = 16;
    static constexpr int kGainHigh = 136;
    static constexpr int kGainFlat = 76;
    static constexpr int kFaderId = 22243;

    LmGeqlnCtrlpanel() = default;
    LmGeqlnCtrlpanel(wxWindow* parent, int band, CGeqln* block, CDeviceNode* node);

    // Label, gain, fader and text from the block; sends nothing.
    void UpdateFromBlock();
    void ApplyAccessState(const COptions& options);
    // The third-octave label of a frequency index; "---" outside the list.
    static wxString FreqLabel(int index);
    static wxString GainToText(int raw);
    int ClampGain(int raw) const;
    void SendGain(int raw);
    // Gain 76 (within the limits) into the block and the display; writes and marks nothing.
    void ResetToFlat();

    CGeqln* GetBand() const { return m_block; }
    int GetGain() const { return m_gain; }
    zwxFader* GetFader() const { return m_fader; }
    wxStaticText* GetFreqText() const { return m_label; }
    sonvia::GainText* GetValueText() const { return m_value; }

private:
    void CreateControls() override;
    void OnFaderChanged(wxCommandEvent& event);
    void ShowGain();

    int m_band = 0;
    CGeqln* m_block = nullptr;
    sonvia::ValueLimits m_limits{kGainLow, kGainHigh, kGainLow, kGainHigh};
    int m_gain = kGainFlat;
    wxStaticText* m_label = nullptr;
    zwxFader* m_fader = nullptr;
    sonvia::GainText* m_value = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmGeqlnCtrlpanel);
};

// The 28-band graphic EQ of a processor input: curve type, "Flat" and "On" beside the 28
// band strips. Every change goes to the device at once; nothing is notified. Copies, pastes,
// saves and loads the whole EQ as a "geq" preset from its pop-up menu.
class LmGeqpanel : public sonvia::DevicePanel {
public:
    static constexpr int kCurveId = 22245;
    static constexpr int kFlatId = 22246;
    static constexpr int kBypassId = 22247;

    LmGeqpanel() = default;
    LmGeqpanel(wxWindow* parent, CGeq28* block, CDeviceNode* node);

    // Everything from the block, whatever the arguments; sends nothing.
    void UpdateFromDevice(int node = 256, int block = 256, int page = 256, int reg = 256);
    void ApplyAccessState(const COptions& options);
    // Writes the curve type and mirrors it into every band without writing those.
    void UpdateCurveType();
    void SendCurveType(int value);
    void SendBypass(int value);
    void SendFlat();
    void ApplyPreset(const CGeq28& preset);
    bool LoadPreset();
    bool SavePreset();
    void CopyToClipboard();
    void PasteFromClipboard();
    // Asks first (No is the default); Yes flattens every band with one write.
    void Flatten();
    void ToggleBypass();

    // Whether every parameter a pasted or loaded preset writes may be edited.
    bool CanApplyPresets(const COptions& options) const;

    LmGeqlnCtrlpanel* GetStrip(int band) const;
    wxComboBox* GetCurveList() const { return m_curve; }
    zwxButton* GetFlatButton() const { return m_flat; }
    zwxCheckButton* GetBypassButton() const { return m_bypass; }
    CGeq28* GetBlock() const { return m_block; }

private:
    void CreateControls() override;
    void ApplyAndRefresh(const CGeq28& preset);
    void OnCurveType(wxCommandEvent& event);

    CGeq28* m_block = nullptr;
    std::array<LmGeqlnCtrlpanel*, 28> m_strips{};
    int m_curveType = 0;
    int m_bypassValue = 0;
    sonvia::ValueLimits m_typeLimits{0, 2, 0, 2};
    sonvia::ValueLimits m_bypassLimits{0, 1, 0, 1};
    wxComboBox* m_curve = nullptr;
    zwxButton* m_flat = nullptr;
    zwxCheckButton* m_bypass = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmGeqpanel);
};
