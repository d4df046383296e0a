#include "editor/loudspeaker/BrisaLevelPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatLevelpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubLevelpanel, sonvia::SpeakerPage);
