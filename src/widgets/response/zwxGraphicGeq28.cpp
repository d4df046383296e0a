/*
 * Supplies the run-time class information needed to create the calculator by name.
 */
#include "widgets/response/zwxGraphicGeq28.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicGeq28, wxObject);
