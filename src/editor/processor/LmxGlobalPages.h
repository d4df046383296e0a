#pragma once

#include "editor/family/GlobalPlotPages.h"

class CLmDeviceData;
class LmGlobalGraphicPlotpanel;

// The processor's overall response page; notifications end here.
class LmxGlobalpanel : public sonvia::GlobalPageOf<LmGlobalGraphicPlotpanel, CLmDeviceData> {
public:
    const sonvia::PageRow& Row() const override;

protected:
    void HandlePanelNotify(wxCommandEvent&) override {}

private:
    wxDECLARE_DYNAMIC_CLASS(LmxGlobalpanel);
};
