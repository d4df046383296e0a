#pragma once

// Which values of an EQ band its filter type uses: the controls a band row enables and the
// rows of a report's static-EQ section that show a value.
namespace sonvia {

struct EqTypeCapability {
    bool freq;
    bool gain;
    bool band;
    bool slope;
    bool typeList;
    bool onOff;
};

// Types outside 0 to 13 use nothing.
EqTypeCapability GetEqTypeCapability(int type);

} // namespace sonvia
