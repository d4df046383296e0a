#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include <wx/string.h>

#include "panels/common/PanelRows.h"

class CBaseData;
class CBaseName;
class CDeviceData;
class CSinglePrst;

namespace sonvia {

// A family's preset table and current preset as the preset panels read and write them.
struct PresetView {
    int32_t* factoryCount = nullptr;
    int32_t* userCount = nullptr;
    int32_t* currentIndex = nullptr;
    std::span<CSinglePrst> entries;
    // The configuration's current preset number and user-preset flag.
    CBaseData* number = nullptr;
    CBaseData* userPreset = nullptr;
    CBaseName* name = nullptr;
    CBaseData* status = nullptr;
    CBaseData* kind = nullptr;
    std::function<wxString()> currentTitle;
    std::function<wxString(int)> entryTitle;

    explicit operator bool() const { return factoryCount != nullptr; }
    // Rows the lists show: factory and user entries, never more than the table holds.
    int RowCount() const;
};

// What the preset panels and dialogs of one device family differ in.
struct PresetFamily {
    const char* name;
    // Device preset box.
    int recallButtonId;
    int storeButtonId;
    // Recall dialog.
    int recallDialogId;
    int recallListId;
    int recallOkId;
    // Store dialog.
    int storeDialogId;
    int storeListId;
    int storeNameId;
    int storeOkId;
    // File box.
    int loadId;
    int saveId;
    const char* fileTitle;
    // Buttons on (5, 165, 177) in the kit's 8 point bold; else standard buttons.
    bool colouredButtons;
    // Buttons by data state, advanced flag and lock level, and recalls tested against
    // the lock level; else buttons by data state only.
    bool lockRule;
    // Recalls change the device data and are announced to the page as "CONFIG;PRESET".
    bool recallBooksData;
    // A loaded preset file goes to the device as the setup image alone (the family's
    // sync-down sends nothing); else by the node's sync-down.
    bool loadSendsImage;
    // The family's table; an empty view for device data of another family.
    PresetView (*view)(CDeviceData* data);
};

extern const PresetFamily kBrisaPresets;

// The device preset box's rule: which of RECALL and STORE a node may use.
struct PresetButtons {
    bool recall;
    bool store;
};
PresetButtons PresetAccess(int dataState, bool advanced, int lockLevel, PresetButtons current);

// The store's new status and kind from the preset status and kind before it.
int StoredPresetStatus(int status, int kind);
int StoredPresetKind(int kind);

} // namespace sonvia
