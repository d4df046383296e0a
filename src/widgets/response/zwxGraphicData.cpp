/*
 * Supplies the wxWidgets run-time class information that lets a curve point be created by name.
 */
#include "widgets/response/zwxGraphicData.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxGraphicData, wxObject);
