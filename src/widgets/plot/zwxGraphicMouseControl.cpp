/*
 * Registers the overlay window with the toolkit's run-time class table.
 */
#include "widgets/plot/zwxGraphicMouseControl.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicMouseControl, wxWindow);
