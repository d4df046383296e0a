/*
 * Registers the class with wxWidgets run-time type information, naming wxObject as base.
 */
#include "model/CNoise.h"

wxIMPLEMENT_DYNAMIC_CLASS(CNoise, wxObject);
