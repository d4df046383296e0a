/*
 * Makes both page classes known to wxWidgets for creation by name.
 */
#include "editor/loudspeaker/BrisaIneqPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatIneqpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubIneqpanel, sonvia::SpeakerPage);
