#pragma once

#include <cstdint>
#include <initializer_list>

class CGlobalInfo;
class COptions;
class wxWindow;

namespace sonvia {

// What the access options make of one section or control group.
enum class Access { Hidden, Enabled, Disabled };

// The one access rule: level 3, or level 2 with the advanced flag, shows and enables;
// levels 0 to 2 otherwise show by the visible flag and enable by the editable flag; any
// other level hides.
Access AccessRule(int level, bool advanced, bool visible, bool editable);
// The same on the options and a block's or parameter's flags.
Access AccessRule(const COptions& options, const CGlobalInfo& flags);

// Shows or hides the windows and enables or disables the shown ones. Null windows are
// skipped.
void ApplyAccess(Access access, std::initializer_list<wxWindow*> windows);

// The loudspeaker pages' lock rule: without the advanced flag the page is enabled exactly
// when the lock type is 3 or more; with it the page keeps its state.
void ApplyLockRule(wxWindow& page, const COptions& options, int lockType);

} // namespace sonvia
