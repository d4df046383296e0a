#pragma once

#include <functional>
#include <string>

#include <wx/string.h>

#include "net/NetConfig.h"

namespace sonvia {

// The program's one data folder (`UserDataDir`), ending in a path separator.
wxString ConfigDirectory();
// Where earlier releases kept the network files (~/.<program>/); empty when SONVIAQZ_HOME
// is set, which named the same folder then as now.
wxString FormerConfigDirectory();
// Moves the configuration file and its key from `formerDir` into `dataDir`, once: only
// while `dataDir` holds no configuration file. A log kept in the former folder moves too
// and the file names its new place. True when the files were taken over.
bool TakeOverFormerConfig(const wxString& formerDir, const wxString& dataDir);

// Daemon passwords in the configuration file: a secret box under a random key kept in a
// file of its own, owner-only. The stored text is "enc1:" and base64 of nonce and box.
class PasswordVault {
public:
    explicit PasswordVault(wxString keyPath) : m_keyPath(std::move(keyPath)) {}

    // The stored form; creates the key on first use. Empty for an empty password; empty
    // also when no key could be made (then `Failed` is true).
    wxString Protect(const wxString& password);
    // A text without the prefix is a clear password of an older file and comes back as it
    // is. False when a protected text does not open (key lost or text damaged).
    bool Open(const wxString& stored, wxString& password);
    static bool IsProtected(const wxString& stored);
    bool Failed() const { return m_failed; }

private:
    bool LoadKey(bool create);

    wxString m_keyPath;
    std::string m_key;
    bool m_failed = false;
};

// The whole file; `ok` false when it cannot be read.
std::string ReadWholeFile(const wxString& path, bool& ok);

// Writes `bytes` to a temporary file beside `path`, flushes it and renames it over `path`;
// owner-only when `ownerOnly`. On failure `path` is left as it was.
bool ReplaceFileAtomically(const wxString& path, const std::string& bytes, bool ownerOnly);

// Where the defaults come from besides the fixed texts.
struct NetConfigDefaults {
    wxString configDir;     // ends in a separator
    wxString programParent; // the folder holding the program's folder, ends in a separator
    wxString defaultPassword;
};
NetConfigDefaults SystemNetConfigDefaults();
void BuildDefaultNetConfig(NetConfig& config, const NetConfigDefaults& defaults);

// The file's text (UTF-8, LF line ends); passwords stored through `vault`.
std::string FormatNetConfig(const NetConfig& config, PasswordVault& vault);
// Reads the file's text into `config` (which should be fresh); false for text that is not
// XML or has another root. `log` receives one line per password that does not open.
bool ParseNetConfig(const std::string& text, NetConfig& config, PasswordVault& vault,
                    const std::function<void(const wxString&)>& log = {});

} // namespace sonvia
