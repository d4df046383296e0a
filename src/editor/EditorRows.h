#pragma once

#include "devices/DeviceFamilies.h"

namespace sonvia {

struct FamilyPageTables;
struct NotebookFamily;

// One family's rows in the editor: its page tables (PageTables.cpp) and its notebook row
// (in the family's folder beside its notebook class).
template <class Family>
struct EditorRows;

template <>
struct EditorRows<family::Brisa> {
    static const FamilyPageTables pages;
    static const NotebookFamily notebook;
};

template <class Family>
concept CompleteEditorRows = requires {
    EditorRows<Family>::pages;
    EditorRows<Family>::notebook;
};
static_assert(CompleteEditorRows<family::Brisa>, "every editor family lists every row");

} // namespace sonvia
