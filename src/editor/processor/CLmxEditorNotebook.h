#pragma once

#include "editor/family/ColumnPage.h"

// The processor's editor notebook: the amplifiers' row, no pages.
class CLmxEditorNotebook : public sonvia::FamilyNotebook {
public:
    CLmxEditorNotebook() : FamilyNotebook(sonvia::kChannelNotebookFamily) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CLmxEditorNotebook);
};
