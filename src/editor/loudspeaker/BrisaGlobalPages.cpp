#include "editor/loudspeaker/BrisaGlobalPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatGlobalpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubGlobalpanel, sonvia::SpeakerPage);
