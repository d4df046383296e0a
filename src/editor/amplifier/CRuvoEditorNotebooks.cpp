/*
 * Registers both notebook classes with wxWidgets' run-time type information, so they can be
 * created by name.
 */
#include "editor/amplifier/CRuvoEditorNotebooks.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvo2EditorNotebook, sonvia::FamilyNotebook);
wxIMPLEMENT_DYNAMIC_CLASS(CRuvo4EditorNotebook, sonvia::FamilyNotebook);
