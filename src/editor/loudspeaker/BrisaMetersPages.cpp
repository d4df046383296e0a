#include "editor/loudspeaker/BrisaMetersPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatMeterspanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubMeterspanel, sonvia::SpeakerPage);
