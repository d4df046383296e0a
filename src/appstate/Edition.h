#pragma once

namespace sonvia {

// The three editions of the program. Start-up and Help use edition 0 whatever the vendor
// file says; the label of edition 0 is the one a firmware file must carry.
struct Edition {
    const char* vendorLabel;
    const char* manual;
    const char* splash;
};

inline constexpr Edition kEditions[3] = {
    {"Sonvia******", "SONVIA_QZ_manual.pdf", "splsnvia.101"},
    {"OEM1********", "SONVIA_OEM_manual_rel21.pdf", "splsnvia.201"},
    {"OEM2********", "SONVIA_OEM_manual_rev21.pdf", "splsnvia.201"},
};

} // namespace sonvia
