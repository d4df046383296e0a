/*
 * Loads and saves the network configuration together with the key file for its passwords, both in
 * the configuration folder. Loading writes a default file when there is none and otherwise parses
 * the existing one; saving keeps the previous text as a backup before it replaces the file.
 */
#include "net/NetManager.h"

#include <wx/filename.h>
#include <wx/intl.h>

#include "net/NetConfigFile.h"
#include "net/NetServices.h"

wxString NetManager::ConfigFilePath()
{
    return sonvia::ConfigDirectory() + "SonviaQzNet.conf";
}

bool NetManager::LoadConfig()
{
    // Records that a load was tried, not that it worked; a file that could not be read or parsed
    // sets m_configUnreadable.
    m_configLoaded = true;
    m_configUnreadable = false;
    const wxString path = ConfigFilePath();
    const auto message = [this](const char* text) {
        if (m_shell)
            m_shell->GetFeedback().ShowMessage(wxGetTranslation(text), wxGetTranslation("Message"), wxOK);
    };
    bool ok = true;
    if (!wxFileName::FileExists(path)) {
        sonvia::BuildDefaultNetConfig(m_config, sonvia::SystemNetConfigDefaults());
        if (!SaveConfig()) {
            message("Failed to create the file to save config informations.");
            ok = false;
        }
    } else {
        // Parsing fills a scratch copy, so a file that fails halfway leaves m_config as it was.
        NetConfig scratch;
        sonvia::PasswordVault vault(sonvia::ConfigDirectory() + "SonviaQzNet.key");
        bool read = false;
        const std::string text = sonvia::ReadWholeFile(path, read);
        ok = read && sonvia::ParseNetConfig(text, scratch, vault, [this](const wxString& line) { Log(line, 0, 2); });
        if (ok)
            m_config = std::move(scratch);
        else
            m_configUnreadable = true;
    }
    if (!ok)
        message("Failed to read the config informations.");
    // Runs after a failed load too, with whatever m_config then holds.
    SelectInterface();
    return ok;
}

bool NetManager::SaveConfig()
{
    const wxString dir = sonvia::ConfigDirectory();
    // Has to come before the vault and the file writes, which need the folder. Mode 0700 keeps it
    // to the owner.
    if (!wxFileName::DirExists(dir))
        wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);
    const wxString path = ConfigFilePath();
    sonvia::PasswordVault vault(dir + "SonviaQzNet.key");
    const std::string text = sonvia::FormatNetConfig(m_config, vault);
    // Without a key the passwords would be lost: the previous file stays.
    if (vault.Failed())
        return false;
    // The backup is best effort: failing to read or copy the old file does not stop the save.
    if (wxFileName::FileExists(path)) {
        bool read = false;
        const std::string previous = sonvia::ReadWholeFile(path, read);
        if (read)
            sonvia::ReplaceFileAtomically(path + ".bak", previous, true);
    }
    if (!sonvia::ReplaceFileAtomically(path, text, true))
        return false;
    m_configUnreadable = false;
    return true;
}
