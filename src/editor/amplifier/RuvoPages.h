#pragma once

#include "editor/family/ColumnPage.h"

class CRuvoDeviceData;

namespace sonvia {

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
