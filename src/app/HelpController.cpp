/*
 * Builds the manual's full path from the executable's folder, not the working directory.
 */
#include "app/HelpController.h"

#include "appstate/Paths.h"

#include <wx/filename.h>

bool HelpController::Initialize(const wxString& manual)
{
    wxFileName path(sonvia::ExecutableDir(), manual);
    path.AppendDir("Help");
    m_manual = path.GetFullPath();
    return true;
}
