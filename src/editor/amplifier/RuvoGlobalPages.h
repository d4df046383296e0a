#pragma once

#include "editor/family/GlobalPlotPages.h"

class CRuvoDeviceData;
class RuvoGlobalGraphicPlotpanel;

// The four-channel amplifier's overall response page. Its plot notifies nothing; a
// notification would travel on to the notebook unchanged.
class Ruvo4Globalpanel : public sonvia::GlobalPageOf<RuvoGlobalGraphicPlotpanel, CRuvoDeviceData> {
public:
    const sonvia::PageRow& Row() const override;

private:
    wxDECLARE_DYNAMIC_CLASS(Ruvo4Globalpanel);
};
