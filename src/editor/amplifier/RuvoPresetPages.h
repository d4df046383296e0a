#pragma once

#include "editor/family/ChannelPresetPages.h"

// The amplifier's preset page; its panels' notifications travel on unchanged.
class Ruvo4Presetpanel
    : public sonvia::FamilyPresetPage<sonvia::family::Ruvo, RuvoPresetDevicepanel, RuvoPresetFilepanel, false> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Presetpanel);
};

// The amplifier's placeholder page (panel id 21001).
class Ruvo4Arraypanel : public sonvia::ChannelArrayPage {
public:
    static constexpr wxWindowID kPlaceholderId = 21001;

    const sonvia::PageRow& Row() const override;

protected:
    wxWindowID PlaceholderId() const override { return kPlaceholderId; }
    bool RunsCommonTail() const override { return false; }

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Arraypanel);
};
