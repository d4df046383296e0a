/*
 * Registers the class with wxWidgets run-time type information; its behaviour comes from
 * TableBlock.
 */
#include "model/CMute.h"

wxIMPLEMENT_DYNAMIC_CLASS(CMute, wxObject);
