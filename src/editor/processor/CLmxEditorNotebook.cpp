/*
 * Registers the processor's notebook with wxWidgets, so that it can be created by class name.
 */
#include "editor/processor/CLmxEditorNotebook.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmxEditorNotebook, sonvia::FamilyNotebook);
