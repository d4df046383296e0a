/*
 * Registers three output page classes with wxWidgets for creation by name, two for the satellite
 * and one for the subwoofer.
 */
#include "editor/loudspeaker/BrisaOutPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatOutLowpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasatOutHighpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubOutLowpanel, sonvia::SpeakerPage);
