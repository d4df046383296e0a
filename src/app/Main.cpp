/*
 * Generates the program's entry point, which creates and runs the SonviaApp.
 */
#include "app/SonviaApp.h"

wxIMPLEMENT_APP(SonviaApp);
