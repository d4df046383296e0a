/*
 * Registers the class with wxWidgets' run-time type information; its register and bit layout is in
 * BlockTable.
 */
#include "model/CCompbig.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCompbig, wxObject);
