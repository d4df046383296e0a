/*
 * Registers the class with wxWidgets run-time type information; its behaviour comes from
 * TableBlock.
 */
#include "model/CRtaln.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRtaln, wxObject);
