#pragma once

#include <vector>

#include "panels/common/DevicePanel.h"

class CBaseName;
class COptions;
class wxStaticText;
class wxTextCtrl;

namespace sonvia {

// One name field: its caption, id, grid row and channel (side 0 inputs, 1 outputs), the
// output channel whose name flags govern it, and how it hides.
struct NameRow {
    const char* caption;
    int id;
    int gridRow;
    int side;
    int channel;
    int flagsSide;
    int flagsChannel;
    // Hidden by the access rule: only the field goes, the caption stays.
    bool captionStaysHidden;
    // In boot-loader mode the caption stays (the field is disabled in any case).
    bool captionStaysInBoot;
    // Only on the four-channel amplifiers (types 71 and 72).
    bool fourChannelsOnly;
};

// Names of up to eight channels, 12 characters each, taken over into the device data on
// Enter or on leaving an edited field; the current preset is marked modified (unless the
// node's data are corrupted) and a connected device gets the setup image that holds them.
class ChannelNamePanel : public DevicePanel {
public:
    static constexpr int kOutputIndex = 128;

    ~ChannelNamePanel() override;

    void UpdateFromDevice(int node, int channel, int block, int reg);
    void ApplyAccessState(const COptions& options, int lockType = 0);

    // Channel index 0.. for inputs, 128.. for outputs; the name without trailing blanks.
    wxString GetChannelName(int side, int index) const;
    // Stores the name (cut at 12, blank padded); marks nothing.
    void SetChannelName(int side, int index, const wxString& text);

    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    wxTextCtrl* GetField(int row) const { return m_fields[static_cast<size_t>(row)]; }
    wxStaticText* GetCaption(int row) const { return m_captions[static_cast<size_t>(row)]; }
    // As Enter in the row's field.
    void ApplyName(int row);

protected:
    ChannelNamePanel() = default;
    void SetRows(std::vector<NameRow> rows, bool refreshAll, int border);
    void CreateControls() override;

    bool m_showTitle = true;

private:
    CBaseName* Name(int side, int channel) const;
    bool RowExists(const NameRow& row) const;
    void ShowName(size_t row);

    std::vector<NameRow> m_rows;
    // Every refresh code refreshes every field; else only codes of the panel's channels.
    bool m_refreshAll = true;
    int m_border = 2;
    wxStaticText* m_title = nullptr;
    std::vector<wxStaticText*> m_captions;
    std::vector<wxTextCtrl*> m_fields;
};

} // namespace sonvia

// The amplifier's input or output channel names (four fields, two on type 70).
class RuvoChannelNamepanel : public sonvia::ChannelNamePanel {
public:
    RuvoChannelNamepanel() { Init(); }
    RuvoChannelNamepanel(wxWindow* parent, CDeviceNode* node, int side, bool showTitle, wxWindowID id);

    void Init();
    bool Create(wxWindow* parent, CDeviceNode* node, int side, bool showTitle, wxWindowID id);

    int GetSide() const { return m_side; }

private:
    int m_side = 0;

    wxDECLARE_DYNAMIC_CLASS(RuvoChannelNamepanel);
};

// The processor's eight channel names: inputs "In A", "In B" and outputs "Out 1" to "Out 6".
class LmChannelNamepanel : public sonvia::ChannelNamePanel {
public:
    static constexpr int kWindowId = 22021;

    LmChannelNamepanel() { Init(); }
    LmChannelNamepanel(wxWindow* parent, CDeviceNode* node);

    void Init();
    bool Create(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmChannelNamepanel);
};
