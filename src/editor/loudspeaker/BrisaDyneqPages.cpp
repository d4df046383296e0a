/*
 * Registers both page classes with wxWidgets, which enables creation by class name.
 */
#include "editor/loudspeaker/BrisaDyneqPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatDyneqpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubDyneqpanel, sonvia::SpeakerPage);
