#pragma once

#include "editor/family/ColumnPage.h"

// The two- and four-channel amplifiers' editor notebooks: one row for both (and the
// processor's), no pages.
class CRuvo2EditorNotebook : public sonvia::FamilyNotebook {
public:
    CRuvo2EditorNotebook() : FamilyNotebook(sonvia::kChannelNotebookFamily) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvo2EditorNotebook);
};

class CRuvo4EditorNotebook : public sonvia::FamilyNotebook {
public:
    CRuvo4EditorNotebook() : FamilyNotebook(sonvia::kChannelNotebookFamily) {}

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvo4EditorNotebook);
};
