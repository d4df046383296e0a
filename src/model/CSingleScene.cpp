/*
 * Registers the class with wxWidgets run-time type information; its behaviour comes from
 * TableBlock.
 */
#include "model/CSingleScene.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSingleScene, wxObject);
