#pragma once

#include "editor/family/ChannelPresetPages.h"

// The processor's preset page; its panels' notifications end here.
class LmxPresetpanel
    : public sonvia::FamilyPresetPage<sonvia::family::Lm, LmPresetDevicepanel, LmPresetFilepanel, true> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(LmxPresetpanel);
};

// The processor's placeholder page (panel id 22001); builds with the full refresh and the
// access step, which change nothing on it.
class LmxArraypanel : public sonvia::ChannelArrayPage {
public:
    static constexpr wxWindowID kPlaceholderId = 22001;

    const sonvia::PageRow& Row() const override;

protected:
    wxWindowID PlaceholderId() const override { return kPlaceholderId; }

private:
    wxDECLARE_DYNAMIC_CLASS(LmxArraypanel);
};
