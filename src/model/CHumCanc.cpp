/*
 * Registers the class with wxWidgets run-time type information, naming wxObject as base.
 */
#include "model/CHumCanc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CHumCanc, wxObject);
