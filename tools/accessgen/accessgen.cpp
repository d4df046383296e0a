// accessgen [--data DIR] [--vendor FILE] LEVEL [advanced]: writes the access options file
// of a data folder, so that the program starts at that access level.
#include "appstate/COptions.h"
#include "appstate/CVendors.h"
#include "appstate/Paths.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: accessgen [--data DIR] [--vendor FILE] LEVEL [advanced]\n"
    "  Writes the access options file of a SonviaQZ data folder.\n"
    "  LEVEL     0 user, 1 service, 2 factory, 3 full (R&D)\n"
    "  advanced  switches advanced edit mode on (off without it)\n"
    "  --data    the data folder; default the program's own: $SONVIAQZ_HOME, else\n"
    "            $XDG_DATA_HOME/SONVIA/sonviaqz (~/.local/share/SONVIA/sonviaqz)\n"
    "  --vendor  the program's vendor file (Resources/vdrdt.001 beside the program): the\n"
    "            edition and the passwords to write; without it edition 0 and the passwords\n"
    "            of the options file already in the folder\n";

// Gives main its exit status: 1 for a run that failed, while a wrong command line returns 2.
int Fail(const std::string& text)
{
    std::fprintf(stderr, "accessgen: %s\n", text.c_str());
    return 1;
}

} // namespace

// Reads the command line, then the edition and passwords, and only then makes the folder and
// writes the file, so a failed check leaves the options file as it was.
int main(int argc, char** argv)
{
    wxString dataDir;
    wxString vendorFile;
    int level = -1;
    bool advanced = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last word, with no value behind it, an option matches no branch and ends in the
        // usage text. When repeated, the later value counts.
        if ((arg == "--data" || arg == "--vendor") && i + 1 < argc) {
            (arg == "--data" ? dataDir : vendorFile) = wxString::FromUTF8(argv[++i]);
        } else if (arg.size() == 1 && arg[0] >= '0' && arg[0] <= '3' && level < 0) {
            // Taken once: level is -1 until a digit sets it, so a second number prints the usage
            // text.
            level = arg[0] - '0';
        } else if (arg == "advanced" && level >= 0 && !advanced) {
            // Accepted only after the level, and only once.
            advanced = true;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (level < 0) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // wxWidgets must be started before the calls below and stay up until main ends.
    wxInitializer init;
    // Silences the toolkit's own log messages; failures are reported through Fail.
    wxLogNull quiet;
    if (dataDir.empty())
        dataDir = sonvia::UserDataDir("sonviaqz");

    CVendors vendors;
    if (!vendorFile.empty() && !vendors.ReadFile(vendorFile))
        return Fail("cannot read the vendor file " + std::string(vendorFile.utf8_str()));
    // The edition chooses the file name, so the vendor file has to be read before this.
    const wxString name = sonvia::OptionsFileName(vendors.m_vendorIndex);
    if (name.empty())
        return Fail("the vendor file names no edition 0 to 2");
    const wxString path = sonvia::JoinPath(dataDir, name);

    // Values read here stay in options unless a line below sets them. A file that cannot be read
    // is an error only without a vendor file, as there is then no source for the passwords.
    COptions options;
    const bool existing = options.ReadFile(path);
    if (!existing && vendorFile.empty())
        return Fail("no options file in " + std::string(path.utf8_str()) +
                    " to take the passwords from: give the vendor file with --vendor");
    if (!vendorFile.empty()) {
        // The passwords the program itself takes for a new file.
        for (int i = 0; i < 3; ++i)
            options.SetPassword(i, vendors.GetPassword(i));
    }
    options.m_accessLevel = level;
    options.m_advancedMode = advanced ? 1 : 0;
    // Makes missing parent folders too; mode 0700 keeps the new folders to their owner.
    if (!wxFileName::DirExists(dataDir) && !wxFileName::Mkdir(dataDir, 0700, wxPATH_MKDIR_FULL))
        return Fail("cannot create the folder " + std::string(dataDir.utf8_str()));
    if (!options.WriteFile(path))
        return Fail("cannot write " + std::string(path.utf8_str()));
    // The cast is needed because utf8_str() returns a buffer object, which cannot be passed
    // through printf's variable arguments.
    std::printf("%s: access level %d, advanced edit mode %s\n", static_cast<const char*>(path.utf8_str()), level,
                advanced ? "on" : "off");
    return 0;
}
