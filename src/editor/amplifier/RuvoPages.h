#pragma once

#include "editor/family/ColumnPage.h"

class CRuvoDeviceData;
class RuvoChannelNamepanel;
class RuvoEnvironmentalpanel;
class RuvoFirmwareReleasepanel;
class RuvoGeneralpropertiesApanel;
class RuvoGeneralpropertiesBpanel;
class RuvoInfopanel;

namespace sonvia {

class ChannelPairPanel;
class LevelStrip;

// Base of the amplifier pages: the columns over the node's amplifier data; red frames.
class RuvoPage : public ColumnPage {
public:
    static constexpr int kTwoChannelType = 70;

protected:
    // Null when the device data are of another kind.
    CRuvoDeviceData* RuvoData() const;
    bool IsTwoChannel() const;
    // The second channel of a pair is hidden while the pair is bridged.
    static bool IsBridged(int pairMode) { return pairMode == 2; }

    wxDECLARE_ABSTRACT_CLASS(RuvoPage);
};

// The level strips of the four inputs or the four outputs side by side; on the
// two-channel type channels 3 and 4 are hidden.
class RuvoLevelPage : public RuvoPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void RefreshMeters() override;
    void ClearMeters() override;

    LevelStrip* GetStrip(int index) const;

protected:
    virtual bool Outputs() const = 0;
    void BuildBody() override;
    void ReloadPanel(int index) override;

    wxDECLARE_ABSTRACT_CLASS(RuvoLevelPage);
};

// One delay control per input (upper row) and output (lower row).
class RuvoDelayPage : public RuvoPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;

protected:
    void BuildBody() override;

    wxDECLARE_ABSTRACT_CLASS(RuvoDelayPage);
};

// The meter strips of the four inputs and the four outputs; refreshed only by its owner.
class RuvoMetersPage : public RuvoPage {
public:
    void UpdatePage(int, int, int, int) override {}
    // Hides the columns of channels 3 and 4 on the two-channel type; never shows them again.
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    // Nothing while the device data are modified.
    void RefreshMeters() override;
    void ClearMeters() override;

protected:
    void BuildBody() override;

    wxDECLARE_ABSTRACT_CLASS(RuvoMetersPage);
};

// What the two setup pages differ in: window ids, borders, the output names' title and the
// second channel pair in a fourth column.
struct RuvoSetupRow {
    int identityId;
    int environmentId;
    int statusId;
    int firmwareId;
    int inputNamesId;
    int outputNamesId;
    int pair12Id;
    bool fourChannel;
};

// Identity and temperature, status and firmware, channel names, channel pairs: framed boxes
// in columns. Every notification ends here, after re-captioning the temperature line.
class RuvoSetupPage : public RuvoPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions&, int) override {}

    RuvoGeneralpropertiesApanel* GetIdentity() const { return m_identity; }
    RuvoEnvironmentalpanel* GetEnvironment() const { return m_environment; }
    RuvoGeneralpropertiesBpanel* GetStatus() const { return m_status; }
    RuvoFirmwareReleasepanel* GetFirmware() const { return m_firmware; }
    // Side 0 the inputs, 1 the outputs.
    RuvoChannelNamepanel* GetNames(int side) const { return m_names[side]; }
    // 0 the pair 1-2, 1 the pair 3-4 (null on the two-channel page).
    ChannelPairPanel* GetPair(int pair) const { return m_pairs[pair]; }

protected:
    virtual const RuvoSetupRow& Setup() const = 0;
    void ResetPageControls() override;
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    RuvoGeneralpropertiesApanel* m_identity = nullptr;
    RuvoEnvironmentalpanel* m_environment = nullptr;
    RuvoGeneralpropertiesBpanel* m_status = nullptr;
    RuvoFirmwareReleasepanel* m_firmware = nullptr;
    RuvoChannelNamepanel* m_names[2] = {};
    ChannelPairPanel* m_pairs[2] = {};

    wxDECLARE_ABSTRACT_CLASS(RuvoSetupPage);
};

// The device's read-only information in one framed box, refreshed whatever the codes.
class RuvoInfoPage : public RuvoPage {
public:
    void UpdatePage(int node, int channel, int block, int reg) override;

    RuvoInfopanel* GetInfo() const { return m_info; }

protected:
    void ResetPageControls() override;
    void BuildBody() override;

private:
    RuvoInfopanel* m_info = nullptr;

    wxDECLARE_ABSTRACT_CLASS(RuvoInfoPage);
};

// An empty row.
class RuvoLockPage : public RuvoPage {
protected:
    void BuildBody() override { AddRow(); }
    bool RunsCommonTail() const override { return false; }

    wxDECLARE_ABSTRACT_CLASS(RuvoLockPage);
};

} // namespace sonvia

class Ruvo4LevelInpanel : public sonvia::RuvoLevelPage {
public:
    const sonvia::PageRow& Row() const override;

protected:
    bool Outputs() const override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4LevelInpanel);
};

class Ruvo4LevelOutpanel : public sonvia::RuvoLevelPage {
public:
    const sonvia::PageRow& Row() const override;

protected:
    bool Outputs() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4LevelOutpanel);
};

class Ruvo4Delaypanel : public sonvia::RuvoDelayPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Delaypanel);
};

class Ruvo4Meterspanel : public sonvia::RuvoMetersPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Meterspanel);
};

class Ruvo2Layoutpanel : public sonvia::RuvoSetupPage {
public:
    const sonvia::PageRow& Row() const override;

protected:
    const sonvia::RuvoSetupRow& Setup() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo2Layoutpanel);
};

class Ruvo4Layoutpanel : public sonvia::RuvoSetupPage {
public:
    const sonvia::PageRow& Row() const override;

protected:
    const sonvia::RuvoSetupRow& Setup() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Layoutpanel);
};

class Ruvo4Infopanel : public sonvia::RuvoInfoPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Infopanel);
};

class Ruvo4Lockpanel : public sonvia::RuvoLockPage {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Lockpanel);
};
