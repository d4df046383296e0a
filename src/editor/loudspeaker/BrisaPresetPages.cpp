#include "editor/loudspeaker/BrisaPresetPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisasatPresetpanel, sonvia::SpeakerPage);
wxIMPLEMENT_DYNAMIC_CLASS(BrisasubPresetpanel, sonvia::SpeakerPage);
