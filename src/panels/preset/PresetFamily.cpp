/*
 * Describes the presets of each device family as data: a row of control ids, texts and switches,
 * plus a function that turns the family's device data into a PresetView. The view holds pointers
 * into the live data, so the panels read and write it without knowing the concrete class, and it
 * must not outlive that data. The functions at the end are pure rules: which buttons a node may
 * use, and which status and kind a store leaves behind.
 */
#include "panels/preset/PresetFamily.h"

#include <algorithm>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"

namespace sonvia {

namespace {

template <class Data>
PresetView ViewOf(CDeviceData* base)
{
    auto* data = dynamic_cast<Data*>(base);
    // Null data and data of another family both end here; the empty view tests false because its
    // factoryCount is null.
    if (data == nullptr)
        return {};
    PresetView view;
    view.factoryCount = &data->Presets.FactoryCount;
    view.userCount = &data->Presets.UserCount;
    view.currentIndex = &data->Presets.CurrentIndex;
    view.entries = std::span<CSinglePrst>(data->Presets.Entries);
    view.number = &data->Config.CfgPresetNumber;
    view.userPreset = &data->Config.CfgUserPreset;
    view.name = &data->PresetName;
    view.status = &data->PresetStatus;
    view.kind = &data->PresetKind;
    view.currentTitle = [data] { return data->GetCurrentPresetTitle(); };
    view.entryTitle = [data](int n) { return data->GetPresetTitle(n); };
    return view;
}

} // namespace

int PresetView::RowCount() const
{
    if (!factoryCount)
        return 0;
    // Negative counts are taken as zero and the table caps the sum: counts 40 and 30 over 50
    // entries give 50 rows. A row below this can therefore index the entries.
    const int rows = std::max(0, *factoryCount) + std::max(0, *userCount);
    return std::min(rows, static_cast<int>(entries.size()));
}

const PresetFamily kBrisaPresets{
    .name = "Brisa",
    .recallButtonId = 20024,
    .storeButtonId = 20025,
    .recallDialogId = 20079,
    .recallListId = 20080,
    .recallOkId = 20199,
    .storeDialogId = 20076,
    .storeListId = 20077,
    .storeNameId = 20078,
    .storeOkId = 20202,
    .loadId = 20018,
    .saveId = 20042,
    .fileTitle = "Preset File",
    .colouredButtons = false,
    .lockRule = true,
    .recallBooksData = true,
    .loadSendsImage = false,
    .view = &ViewOf<CCoreDeviceData>,
};

// The amplifiers and the processor lock their presets as the loudspeakers do: RECALL and
// STORE by the lock level, each recall tested against it.
const PresetFamily PanelRows<family::Ruvo>::presets{
    .name = "Ruvo",
    .recallButtonId = 21185,
    .storeButtonId = 21186,
    .recallDialogId = 21190,
    .recallListId = 21191,
    .recallOkId = 21192,
    .storeDialogId = 21193,
    .storeListId = 21194,
    .storeNameId = 21195,
    .storeOkId = 21196,
    .loadId = 21188,
    .saveId = 21189,
    .fileTitle = "File preset",
    .colouredButtons = true,
    .lockRule = true,
    .recallBooksData = false,
    .loadSendsImage = false,
    .view = &ViewOf<CRuvoDeviceData>,
};

const PresetFamily PanelRows<family::Lm>::presets{
    .name = "Lm",
    .recallButtonId = 22189,
    .storeButtonId = 22190,
    .recallDialogId = 22194,
    .recallListId = 22195,
    .recallOkId = 22196,
    .storeDialogId = 22197,
    .storeListId = 22198,
    .storeNameId = 22199,
    .storeOkId = 22200,
    .loadId = 22192,
    .saveId = 22193,
    .fileTitle = "File preset",
    .colouredButtons = true,
    .lockRule = true,
    .recallBooksData = false,
    .loadSendsImage = true,
    .view = &ViewOf<CLmDeviceData>,
};

PresetButtons PresetAccess(int dataState, bool advanced, int lockLevel, PresetButtons current)
{
    // The data state outranks advanced mode, and advanced mode outranks the lock level. Level 2
    // falls through to neither button, as level 0 does.
    if (dataState != 0)
        return {false, false};
    if (advanced)
        return current;
    if (lockLevel >= 3)
        return {true, true};
    if (lockLevel == 1)
        return {true, false};
    return {false, false};
}

int StoredPresetStatus(int status, int kind)
{
    // Status 0 with kind 10 becomes 2 and with kind 3 stays 0; a status above 2 drops to 0.
    if (status == 0)
        return kind == 9 || kind == 10 || kind == 12 ? 2 : 0;
    return status == 1 || status == 2 ? 2 : 0;
}

int StoredPresetKind(int kind)
{
    switch (kind) {
    case 10:
        return 9;
    case 11:
    case 12:
        return 3;
    default:
        return kind;
    }
}

} // namespace sonvia
