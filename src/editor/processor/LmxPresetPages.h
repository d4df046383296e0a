#pragma once

#include "editor/family/ChannelPresetPages.h"

// The processor's preset page; its panels' notifications end here.
class LmxPresetpanel : public sonvia::ChannelPresetPage {
public:
    const sonvia::PageRow& Row() const override;

protected:
    const sonvia::PresetFamily& Presets() const override;
    sonvia::PresetDevicePanel* MakePresetPanel() override;
    sonvia::PresetFilePanel* MakeFilePanel() override;
    bool EndsNotifications() const override { return true; }

private:
    wxDECLARE_DYNAMIC_CLASS(LmxPresetpanel);
};

// The processor's placeholder page (panel id 22001).
class LmxArraypanel : public sonvia::ChannelArrayPage {
public:
    static constexpr wxWindowID kPlaceholderId = 22001;

    const sonvia::PageRow& Row() const override;

protected:
    wxWindowID PlaceholderId() const override { return kPlaceholderId; }

private:
    wxDECLARE_DYNAMIC_CLASS(LmxArraypanel);
};
