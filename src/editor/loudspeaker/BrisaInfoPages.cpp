#include "editor/loudspeaker/BrisaInfoPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatInfopanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubInfopanel, sonvia::SpeakerPage);
