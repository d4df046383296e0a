#include "editor/loudspeaker/BrisaLayoutPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLayoutpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLayoutpanel, sonvia::SpeakerPage);
