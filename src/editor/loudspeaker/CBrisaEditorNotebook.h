#pragma once

#include "editor/family/FamilyNotebook.h"

// The editor notebook of a loudspeaker of the first line: its page tables, live-data tabs,
// sibling refreshes, device caption and one-second timer come from its row.
class CBrisaEditorNotebook : public sonvia::FamilyNotebook {
public:
    static constexpr int kTimerPeriodMs = 1000;
    // The live-data switches: one-byte registers of page 0.
    static constexpr int kLiveRegister1 = 1;
    static constexpr int kLiveRegister4 = 4;
    static constexpr int kLiveRegister5 = 5;

    CBrisaEditorNotebook() : FamilyNotebook(sonvia::EditorRows<sonvia::family::Brisa>::notebook) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CBrisaEditorNotebook);
};
