#include "editor/loudspeaker/BrisaLockPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLockpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLockpanel, sonvia::SpeakerPage);
