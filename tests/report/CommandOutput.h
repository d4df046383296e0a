#pragma once

#include <string>

#include <wx/arrstr.h>
#include <wx/utils.h>

namespace reporttest {

// What a command (pdfinfo, pdftotext, pdftoppm) writes to its standard output.
inline std::string CommandOutput(const wxString& command)
{
    wxArrayString out, err;
    wxExecute(command, out, err, wxEXEC_SYNC);
    std::string text;
    for (const wxString& line : out)
        text += line.ToStdString() + "\n";
    return text;
}

} // namespace reporttest
