// vendorgen INPUT OUTPUT: writes the vendor data file from its text form.
#include "appstate/CVendors.h"

#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The text form has one field a line: the edition digit, then three passwords. Empty lines and
// lines beginning with # do not count.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vendorgen INPUT OUTPUT\n");
        return 2;
    }
    wxInitializer init;
    std::ifstream in(argv[1]);
    std::vector<std::string> fields;
    for (std::string line; std::getline(in, line);) {
        // Takes off trailing blanks and the carriage return of a Windows line end; leading blanks
        // stay part of the field.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            fields.push_back(line);
    }
    // An input that cannot be opened has no fields and ends here too.
    if (fields.size() != 4 || fields[0].size() != 1 || fields[0][0] < '0' || fields[0][0] > '2') {
        std::fprintf(stderr, "vendorgen: %s must hold an edition 0 to 2 and three passwords\n", argv[1]);
        return 1;
    }
    CVendors vendors;
    vendors.m_vendorIndex = fields[0][0] - '0';
    for (int i = 0; i < 3; ++i) {
        if (fields[i + 1].size() > CVendors::kPasswordLength) {
            std::fprintf(stderr, "vendorgen: password %d is longer than 12 characters\n", i + 1);
            return 1;
        }
        vendors.SetPassword(i, wxString::FromUTF8(fields[i + 1]));
    }
    // Opened only after the checks, so a bad input leaves an existing output file alone.
    wxFileOutputStream out(wxString::FromUTF8(argv[2]));
    // Close is tested as well, since a write error may show only there.
    if (!out.IsOk() || !vendors.WriteStream(out) || !out.Close()) {
        std::fprintf(stderr, "vendorgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
