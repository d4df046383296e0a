/*
 * Holds the tables that drive the loudspeaker notebook: which live registers go with which tab,
 * which registers belong to the stop list, and which pages must follow a change made on another.
 * They are gathered into one NotebookFamily row, which the notebook's constructor hands to
 * FamilyNotebook, so behaviour is changed here by editing rows rather than code.
 */
#include "editor/loudspeaker/CBrisaEditorNotebook.h"

#include "appstate/MainWindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(CBrisaEditorNotebook, sonvia::FamilyNotebook);

namespace sonvia {

namespace {

using Brisa = CBrisaEditorNotebook;

// A row applies to one tab of one mode, and -1 fills a register place that is not used. The two
// type-bound rows exclude each other: tab 6 counts for models other than the subwoofer, tab 5 for
// the subwoofer.
constexpr LiveTabRow kBrisaLiveTabs[] = {
    {kModeSetup, 0, TypeRule::Any, {Brisa::kLiveRegister5, -1}, false},
    {kModeEdit, 0, TypeRule::Any, {Brisa::kLiveRegister1, -1}, false},
    {kModeEdit, 3, TypeRule::Any, {Brisa::kLiveRegister4, -1}, false},
    // The global tab refreshes itself when entered.
    {kModeEdit, 6, TypeRule::NotSubwoofer, {-1, -1}, true},
    {kModeEdit, 5, TypeRule::Subwoofer, {-1, -1}, true},
    {kModeLive, 0, TypeRule::Any, {Brisa::kLiveRegister5, Brisa::kLiveRegister1}, false},
};

// Holds every register named in kBrisaLiveTabs, so a register added to a tab row belongs here as
// well.
constexpr int kBrisaStopRegisters[] = {Brisa::kLiveRegister1, Brisa::kLiveRegister4, Brisa::kLiveRegister5};

// The output pages (slots 4 to 6 of the Editor section) follow the level page's output
// levels and crossovers; the level page (slot 0) follows the output pages' levels.
constexpr SiblingRow kBrisaSiblings[] = {
    {"PAGE_LEVEL", "OUTLEVEL", SiblingAction::RefreshSlot, 4, 256, 0, TypeRule::Any},
    {"PAGE_LEVEL", "OUTLEVEL", SiblingAction::RefreshSlot, 5, 256, 0, TypeRule::Any},
    {"PAGE_LEVEL", "OUTLEVEL", SiblingAction::RefreshSlot, 6, 256, 0, TypeRule::NotSubwoofer},
    {"PAGE_LEVEL", "XOVER", SiblingAction::RefreshSlot, 4, 256, 256, TypeRule::Any},
    {"PAGE_LEVEL", "XOVER", SiblingAction::RefreshSlot, 5, 256, 256, TypeRule::Any},
    {"PAGE_LEVEL", "XOVER", SiblingAction::RefreshSlot, 6, 256, 256, TypeRule::NotSubwoofer},
    {"PAGE_OUTEQ", "OUTLEVEL", SiblingAction::RefreshSlot, 0, 17, 0, TypeRule::Any},
    {"PAGE_OUTEQ", "OUTLEVEL", SiblingAction::RefreshSlot, 0, 18, 0, TypeRule::Any},
    {"PAGE_LAYOUT", "CONFIG", SiblingAction::RefreshAll, 0, 0, 0, TypeRule::Any},
    {"PAGE_PRESET", "CONFIG", SiblingAction::RefreshAll, 0, 0, 0, TypeRule::Any},
    {"PAGE_LOCK", "CONFIG", SiblingAction::RefreshAll, 0, 0, 0, TypeRule::Any},
    {"PAGE_LAYOUT", "DEVLOCK", SiblingAction::ApplyAccess, 0, 0, 0, TypeRule::Any},
    {"PAGE_PRESET", "DEVLOCK", SiblingAction::ApplyAccess, 0, 0, 0, TypeRule::Any},
    {"PAGE_LOCK", "DEVLOCK", SiblingAction::ApplyAccess, 0, 0, 0, TypeRule::Any},
};

} // namespace

// The values are matched to the fields by position, so their order must follow NotebookFamily's
// declaration.
const NotebookFamily EditorRows<family::Brisa>::notebook{
    &EditorRows<family::Brisa>::pages, kBrisaLiveTabs,      kBrisaStopRegisters,
    kBrisaSiblings,                    CaptionRule::Device, Brisa::kTimerPeriodMs};

} // namespace sonvia

