/*
 * Reads and writes the network settings as XML, keeps the daemon passwords in it encrypted, and
 * moves settings from a former folder into the data folder. Text becomes a NetConfig through
 * ParseNetConfig and goes back through FormatNetConfig; both work with a PasswordVault, which
 * loads its key from a separate file on first need and then keeps it. A new key is made when a
 * password has to be protected, not when one is opened. After formatting, the vault's Failed() has
 * to be checked before the text is stored, since a password that could not be protected comes out
 * empty.
 */
#include "net/NetConfigFile.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dynlib.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/intl.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "model/XmlLimits.h"
#include "model/XmlText.h"
#include "net/NetConfig.h"
#include "util/DataFolder.h"

namespace sonvia {

#ifndef SONVIA_DEFAULT_DAEMON_PASSWORD
#define SONVIA_DEFAULT_DAEMON_PASSWORD ""
#endif

namespace {

// Tells encrypted passwords from plain ones in the file. With a changed prefix, Open would take
// the encrypted entries of existing files as plain passwords.
const char kProtectedPrefix[] = "enc1:";

std::string Utf8(const wxString& text)
{
    const wxScopedCharBuffer buf = text.utf8_str();
    return std::string(buf.data(), buf.length());
}

// Working byte by byte is correct for UTF-8: the bytes of a multi-byte character are all above
// 0x7F and so never equal one of the escaped characters.
std::string Escape(const wxString& text, bool attribute)
{
    // Line ends and, in attributes, tabs as references: the parser would change them.
    std::string out;
    for (char c : Utf8(XmlSafeText(text))) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            out += attribute ? "&quot;" : "\"";
            break;
        case '\r': out += "&#xD;"; break;
        case '\n': out += attribute ? "&#xA;" : "\n"; break;
        case '\t': out += attribute ? "&#x9;" : "\t"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Element(const char* name, const std::string& value)
{
    return std::string("<") + name + ">" + value + "</" + name + ">\n";
}

// The format must take an unsigned long long, as %llX does. Text beyond 31 characters is cut.
std::string Printf(const char* format, unsigned long long value)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string Guid(const uint8_t* guid)
{
    wxString text;
    FormatGuidText(guid, text);
    return Utf8(text);
}

std::string FilterElement(const char* name, uint8_t priority, uint16_t cls, uint16_t type, const uint8_t* guid)
{
    return std::string("<") + name + "  priority=\"" + std::to_string(priority) + "\"  class=\"" +
           std::to_string(cls) + "\"  type=\"" + std::to_string(type) + "\"  GUID=\"" + Guid(guid) + "\"></" +
           name + ">\n";
}

// Decimal after any leading white space, up to the end.
bool ReadDecimal(const wxString& text, long long& value)
{
    // ToLongLong accepts the text only as a whole, so " 42" gives 42, while "42 " and "0x10" fail.
    wxString t = text;
    t.Trim(false);
    return !t.empty() && t.ToLongLong(&value, 10);
}

// Takes the first text or CDATA child and no further ones; an element without such a child gives
// an empty string.
wxString Text(const wxXmlNode* node)
{
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    return wxString();
}

template <typename T>
void ReadNumber(const wxXmlNode* node, T& field, T fallback)
{
    // Missing or unreadable text gives the fallback, not the value the field held before.
    field = fallback;
    long long value = 0;
    // The cast also restores large unsigned values: FormatNetConfig writes 4294967295 as -1, and
    // -1 cast to uint32_t is 4294967295 again.
    if (ReadDecimal(Text(node), value))
        field = static_cast<T>(value);
}

void ReadGeneral(const wxXmlNode* general, NetConfig& c)
{
    for (const wxXmlNode* n = general->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = n->GetName();
        if (name == "path2logfile") {
            c.path2logfile = Text(n);
            c.enable = n->GetAttribute("enable", "false").IsSameAs("true", false);
            const wxString level = n->GetAttribute("level", "0").Upper();
            // The words are looked for anywhere in the upper-cased text, so "Warning" gives 1.
            // Text with none of the three words gives 3, debug.
            c.level = level.Contains("INFO") ? 0 : level.Contains("WARNING") ? 1 : level.Contains("ERROR") ? 2 : 3;
        } else if (name == "CANALReadMaxRetries") {
            ReadNumber<uint8_t>(n, c.CANALReadMaxRetries, 3);
        } else if (name == "CANALReadResendTimeout") {
            ReadNumber<uint32_t>(n, c.CANALReadResendTimeout, 1000);
        } else if (name == "CANALReadErrorTimeout") {
            ReadNumber<uint32_t>(n, c.CANALReadErrorTimeout, 5000);
        } else if (name == "TCPIPResponseTimeout") {
            ReadNumber<uint32_t>(n, c.TCPIPResponseTimeout, 3000);
            // A value that is too small is replaced by 3000, not raised to the limit: 999 becomes
            // 3000, 1000 stays.
            if (c.TCPIPResponseTimeout < 1000)
                c.TCPIPResponseTimeout = 3000;
        } else if (name == "TCPIPSleepAfterCommand") {
            ReadNumber<uint32_t>(n, c.TCPIPSleepAfterCommand, 200);
        } else if (name == "TCPIPReadMaxRetries") {
            ReadNumber<uint8_t>(n, c.TCPIPReadMaxRetries, 3);
        } else if (name == "TCPIPReadResendTimeout") {
            ReadNumber<uint32_t>(n, c.TCPIPReadResendTimeout, 3000);
        } else if (name == "TCPIPReadErrorTimeout") {
            ReadNumber<uint32_t>(n, c.TCPIPReadErrorTimeout, 3000);
        }
    }
}

void ReadCanal(const wxXmlNode* driver, CanalIfEntry& e)
{
    for (const wxXmlNode* n = driver->GetChildren(); n; n = n->GetNext()) {
        const wxString& name = n->GetName();
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (name == "description") {
            e.description = Text(n);
        } else if (name == "path") {
            e.path = Text(n);
        } else if (name == "config") {
            e.config = Text(n);
        } else if (name == "flags") {
            // Decimal is tried first and hexadecimal only when that fails: "10" gives 10, "0x10"
            // gives 16 and "1F" gives 31. Text that is neither leaves 0.
            e.flags = 0;
            const wxString text = Text(n);
            long long dec = 0;
            unsigned long long hex = 0;
            wxString t = text;
            t.Trim(false);
            if (ReadDecimal(text, dec))
                e.flags = static_cast<uint32_t>(dec);
            else if (!t.empty() && t.ToULongLong(&hex, 16))
                e.flags = static_cast<uint32_t>(hex);
        }
    }
}

// Serves the filter and the mask alike. A missing attribute is read as the text 0, or as sixteen
// zero bytes for the GUID.
void ReadFilter(const wxXmlNode* n, uint8_t& priority, uint16_t& cls, uint16_t& type, uint8_t* guid)
{
    priority = static_cast<uint8_t>(ReadNumberText(n->GetAttribute("priority", "0")));
    cls = static_cast<uint16_t>(ReadNumberText(n->GetAttribute("class", "0")));
    type = static_cast<uint16_t>(ReadNumberText(n->GetAttribute("type", "0")));
    ParseGuidTextToArray(guid, n->GetAttribute("GUID", "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00"));
}

void ReadDaemon(const wxXmlNode* daemon, VscpDaemonIfEntry& e, PasswordVault& vault,
                const std::function<void(const wxString&)>& log)
{
    // An entry without a filter or mask element keeps this cleared state.
    ClearEventFilter(&e.vscpfilter);
    for (const wxXmlNode* n = daemon->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = n->GetName();
        // A copy, because Trim changes the string in place.
        wxString text = Text(n);
        if (name == "description") {
            e.description = text;
        } else if (name == "host") {
            e.host = text.Trim(false);
        } else if (name == "username") {
            e.username = text.Trim(true).Trim(false);
        } else if (name == "password") {
            const wxString stored = text.Trim(true).Trim(false);
            e.unopenedPassword.clear();
            // Open fails for protected text only. A plain password in the file is accepted as it
            // stands and gets encrypted at the next save.
            if (!vault.Open(stored, e.password)) {
                e.password.clear();
                e.unopenedPassword = stored;
                if (log)
                    log("A daemon password of the network configuration could not be opened.");
            }
        } else if (name == "interfacename") {
            e.interfacename = text.Trim(true).Trim(false);
        } else if (name == "level2") {
            e.level2 = text.Trim(true).Upper().Contains("TRUE");
        } else if (name == "guid") {
            ParseGuidTextToArray(e.guid.data(), text);
        } else if (name == "filter") {
            VscpEventFilter& f = e.vscpfilter;
            ReadFilter(n, f.filter_priority, f.filter_class, f.filter_type, f.filter_GUID);
        } else if (name == "mask") {
            VscpEventFilter& f = e.vscpfilter;
            ReadFilter(n, f.mask_priority, f.mask_class, f.mask_type, f.mask_GUID);
        }
    }
}

void ReadInterfaces(const wxXmlNode* ifs, NetConfig& c, PasswordVault& vault,
                    const std::function<void(const wxString&)>& log)
{
    for (const wxXmlNode* n = ifs->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = n->GetName();
        if (name == "canaldriver") {
            auto entry = std::make_unique<CanalIfEntry>();
            ReadCanal(n, *entry);
            c.canalIfs.push_back(std::move(entry));
        } else if (name == "vscpdaemon") {
            auto entry = std::make_unique<VscpDaemonIfEntry>();
            ReadDaemon(n, *entry, vault, log);
            c.vscpIfs.push_back(std::move(entry));
        } else if (name == "SelectedInterface") {
            ReadNumber<int32_t>(n, c.SelectedInterface, 1);
        } else if (name == "SelectIfDescription") {
            c.SelectIfDescription = Text(n);
        }
    }
}

} // namespace

// The flag ok has to be tested, not the result: an empty file gives ok with no bytes, and a read
// error gives not ok together with the bytes read until then.
std::string ReadWholeFile(const wxString& path, bool& ok)
{
    std::string bytes;
    ok = false;
    FILE* f = std::fopen(path.fn_str(), "rb");
    if (!f)
        return bytes;
    char buf[4096];
    size_t got = 0;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, got);
    ok = !std::ferror(f);
    std::fclose(f);
    return bytes;
}

wxString ConfigDirectory()
{
    return UserDataDir();
}

// An empty result means that there is no former folder, as when SONVIAQZ_HOME is set;
// TakeOverFormerConfig then returns without doing anything.
wxString FormerConfigDirectory()
{
    wxString home;
    if (wxGetEnv("SONVIAQZ_HOME", &home) && !home.empty())
        return wxString();
    // The user data folder of the standard paths on Unix.
    wxFileName dir = wxFileName::DirName(wxGetHomeDir());
    dir.AppendDir("." + ProgramName());
    return dir.GetPathWithSep();
}

// Reads the former settings with the former key, encrypts the passwords again under the data
// folder's key, writes the result, and only then deletes the former files. On false, the former
// configuration and key are still in place, whether there was nothing to take over or a step
// failed.
bool TakeOverFormerConfig(const wxString& formerDir, const wxString& dataDir)
{
    static const char kConf[] = "SonviaQzNet.conf";
    static const char kKey[] = "SonviaQzNet.key";
    if (formerDir.empty() || wxFileName::DirName(formerDir).SameAs(wxFileName::DirName(dataDir)))
        return false;
    const wxFileName former = wxFileName::DirName(formerDir);
    const wxFileName data = wxFileName::DirName(dataDir);
    const auto in = [](const wxFileName& dir, const wxString& name) { return wxFileName(dir.GetPath(), name); };
    // A configuration already in the data folder wins and is not overwritten.
    if (!in(former, kConf).FileExists() || in(data, kConf).FileExists())
        return false;
    // The folder is created for its owner alone, since the password key is kept in it.
    if (!data.DirExists() && !wxFileName::Mkdir(data.GetPath(), 0700, wxPATH_MKDIR_FULL))
        return false;
    bool read = false;
    const std::string text = ReadWholeFile(in(former, kConf).GetFullPath(), read);
    if (!read)
        return false;

    NetConfig config;
    PasswordVault formerVault(in(former, kKey).GetFullPath());
    std::string taken = text;
    if (ParseNetConfig(text, config, formerVault)) {
        // A log kept in the former folder moves with it.
        const wxFileName log(config.path2logfile);
        if (log.IsOk() && log.HasName() && wxFileName::DirName(log.GetPath()).SameAs(former)) {
            const wxFileName moved = in(data, log.GetFullName());
            if (log.FileExists() && !moved.FileExists())
                wxRenameFile(log.GetFullPath(), moved.GetFullPath(), false);
            // The setting points to the data folder even when no file was moved, because there was
            // none or because one of that name already exists there, which is kept.
            config.path2logfile = moved.GetFullPath();
        }
        PasswordVault vault(in(data, kKey).GetFullPath());
        taken = FormatNetConfig(config, vault);
        // The passwords that could not be protected are empty in the new text. Going on would
        // store that text and then delete the former file, which still has them.
        if (vault.Failed())
            return false;
    } else if (in(former, kKey).FileExists()) {
        // Unreadable here as there: taken over as it is, with its key.
        const std::string key = ReadWholeFile(in(former, kKey).GetFullPath(), read);
        // The key is written before the configuration that depends on it, so the data folder does
        // not end up with encrypted passwords and no key for them.
        if (!read || !ReplaceFileAtomically(in(data, kKey).GetFullPath(), key, true))
            return false;
    }
    // The configuration comes last because its presence in the data folder marks the move as done.
    // After a failure up to this point, the next call starts over.
    if (!ReplaceFileAtomically(in(data, kConf).GetFullPath(), taken, true))
        return false;
    for (const wxString& name : {wxString(kConf), wxString(kKey), wxString(kConf) + ".bak"})
        if (in(former, name).FileExists())
            wxRemoveFile(in(former, name).GetFullPath());
    // Gone when nothing else was kept there.
    wxLogNull quiet;
    // Rmdir without flags removes only an empty folder. Its failure is kept out of the log and
    // ignored, as the settings have already moved.
    wxFileName::Rmdir(former.GetPath());
    return true;
}

bool PasswordVault::IsProtected(const wxString& stored)
{
    return stored.StartsWith(kProtectedPrefix);
}

// The size of m_key shows whether the key is loaded, so the file is read once per vault. With
// create false, a missing key file is a failure and nothing is written.
bool PasswordVault::LoadKey(bool create)
{
    if (m_key.size() == crypto_secretbox_KEYBYTES)
        return true;
    // sodium_init returns 1 when the library is already initialised, so only a negative result
    // counts as failure.
    if (sodium_init() < 0)
        return false;
    bool ok = false;
    std::string key = ReadWholeFile(m_keyPath, ok);
    if (ok && key.size() == crypto_secretbox_KEYBYTES) {
        m_key = key;
        return true;
    }
    // A key file that exists but is unreadable or has the wrong size is not replaced: a new key
    // could not open the passwords encrypted under the old one.
    if (!create || wxFileName::FileExists(m_keyPath))
        return false;
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), key.size());
    // The key has to be on disk before it is used; otherwise passwords could be encrypted under a
    // key that no later run can load.
    if (!ReplaceFileAtomically(m_keyPath, key, true))
        return false;
    m_key = key;
    return true;
}

// The result is the prefix followed by the base64 form of nonce, MAC and ciphertext in this order,
// which Open relies on. An empty password stays empty and needs no key. Since a failure returns an
// empty string as well, m_failed is what tells the two apart.
wxString PasswordVault::Protect(const wxString& password)
{
    if (password.empty())
        return wxString();
    if (!LoadKey(true)) {
        m_failed = true;
        return wxString();
    }
    const std::string clear = Utf8(password);
    // The nonce takes 24 bytes and the MAC 16, so a password of 8 bytes makes a box of 48 bytes,
    // or 64 base64 characters.
    std::string box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    // A nonce must not repeat under the same key, so each call draws a new one. The same password
    // therefore gives a different text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(clear.data()),
                          clear.size(), nonce, reinterpret_cast<const unsigned char*>(m_key.data()));
    std::string b64(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(b64.data(), b64.size(), nonce, box.size(), sodium_base64_VARIANT_ORIGINAL);
    // The encoded length includes the closing zero byte, which must not end up in the string: for
    // a box of 48 bytes, 65 shrinks to 64.
    b64.resize(std::strlen(b64.c_str()));
    return wxString(kProtectedPrefix) + wxString::FromUTF8(b64);
}

// Reverses Protect and passes text without the prefix through unchanged. The output password is
// set only on success.
bool PasswordVault::Open(const wxString& stored, wxString& password)
{
    if (!IsProtected(stored)) {
        password = stored;
        return true;
    }
    // No key is created here, as a new one could not open text encrypted under another.
    if (!LoadKey(false))
        return false;
    const std::string b64 = Utf8(stored.Mid(std::strlen(kProtectedPrefix)));
    // Base64 decodes to fewer bytes than it has characters, so its own length is room enough; len
    // receives the real size.
    std::string box(b64.size(), '\0');
    size_t len = 0;
    // With no end pointer passed, characters left undecoded make the decoding fail. The length
    // test keeps the two subtractions below from wrapping around: the shortest accepted box is 24
    // + 16 = 40 bytes, the form of an empty password.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(box.data()), box.size(), b64.data(), b64.size(), nullptr,
                          &len, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        len < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.data());
    const size_t boxLen = len - crypto_secretbox_NONCEBYTES;
    std::string clear(boxLen - crypto_secretbox_MACBYTES, '\0');
    // The MAC is checked before anything is decrypted, so a wrong key or altered text fails here
    // instead of giving a garbled password.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   boxLen, nonce, reinterpret_cast<const unsigned char*>(m_key.data())) != 0)
        return false;
    password = wxString::FromUTF8(clear.data(), clear.size());
    // Wipes the local decrypted bytes; password already has its own copy.
    sodium_memzero(clear.data(), clear.size());
    return true;
}

// Writes a temporary file beside the target, syncs it and renames it over the target, so that a
// reader finds either the old content or the complete new one. The temporary file has to be in the
// same folder because rename does not work across file systems. On failure it is removed and the
// target keeps its old content.
bool ReplaceFileAtomically(const wxString& path, const std::string& bytes, bool ownerOnly)
{
    const std::string target(path.fn_str());
    std::string temp = target + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = true;
    if (!ownerOnly) {
        // mkstemp makes the file owner-only; a plain file gets the usual mode.
        const mode_t mask = umask(0);
        // The mask can be read only by setting it, so the old one is put back at once. With a mask
        // of 022 the mode becomes 0644.
        umask(mask);
        ok = fchmod(fd, 0666 & ~mask) == 0;
    }
    size_t done = 0;
    // write may take fewer bytes than it is given, so each round continues where the last one
    // stopped. A result of 0 counts as failure, which keeps the loop from running forever.
    while (ok && done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    // The sync comes before the rename, so that the new name does not stand for content that has
    // not reached the disk.
    ok = ok && fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure; an
    // error from close itself counts too.
    ok = (close(fd) == 0) && ok;
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        std::remove(temp.c_str());
    return ok;
}

NetConfigDefaults SystemNetConfigDefaults()
{
    NetConfigDefaults d;
    d.configDir = ConfigDirectory();
    wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    // Steps up from the program's own folder: /opt/app/bin/prog gives /opt/app/.
    program.RemoveLastDir();
    d.programParent = program.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    d.defaultPassword = wxString::FromUTF8(SONVIA_DEFAULT_DAEMON_PASSWORD);
    return d;
}

void BuildDefaultNetConfig(NetConfig& c, const NetConfigDefaults& d)
{
    // Assigning a new object also destroys the entries c held, so pointers to them must not be
    // used afterwards.
    c = NetConfig();
    c.path2logfile = d.configDir + "sonvialog.log";
    auto canal = std::make_unique<CanalIfEntry>();
    canal->description = "USB2CAN converter";
    wxString parent = d.programParent;
    if (!parent.empty() && !parent.EndsWith(wxFILE_SEP_PATH))
        parent += wxFILE_SEP_PATH;
    canal->path = parent + "usb2can" + wxDynamicLibrary::GetDllExt(wxDL_LIBRARY);
    canal->config = "ED000108;125";
    c.canalIfs.push_back(std::move(canal));
    const char* const descriptions[] = {"Local Host", "Remote Host"};
    const char* const hosts[] = {"127.0.0.1:9598", "192.168.1.100:9598"};
    for (int i = 0; i < 2; ++i) {
        auto daemon = std::make_unique<VscpDaemonIfEntry>();
        daemon->description = descriptions[i];
        daemon->host = hosts[i];
        daemon->username = "admin";
        daemon->password = d.defaultPassword;
        daemon->interfacename = "USB2CAN_adapter";
        c.vscpIfs.push_back(std::move(daemon));
    }
    // Number and description have to name the same interface: the first daemon entry is the local
    // one.
    c.SelectedInterface = NetConfig::kLocalDaemon;
    c.SelectIfDescription = c.vscpIfs.front()->description;
}

// Encrypting creates the key file when it is first needed and draws new nonces, so two calls with
// the same settings give different text once a password is set. The element names must match those
// the readers above compare with.
std::string FormatNetConfig(const NetConfig& c, PasswordVault& vault)
{
    static const char* const kLevels[] = {"info", "warning", "error", "debug"};
    std::string s = "<?xml version = \"1.0\" encoding = \"UTF-8\" ?>\n<sonviavscpconfig>\n\n<general>\n";
    s += Element("ManufacturerId", Printf("0x%08llX", c.ManufacturerId));
    s += Element("ManufacturerSubId", Printf("0x%08llX", c.ManufacturerSubId));
    char release[16];
    // Pads with zeros, so 1010 becomes 00001010. An int takes at most 11 characters, which leaves
    // room in the buffer.
    std::snprintf(release, sizeof release, "%08d", static_cast<int>(c.Release));
    s += Element("Release", release);
    s += std::string("<path2logfile enable=\"") + (c.enable ? "true" : "false") + "\" level=\"" +
         (c.level < 4 ? kLevels[c.level] : "info") + "\" >" + Escape(c.path2logfile, false) + "</path2logfile>\n";
    s += Element("CANALReadMaxRetries", std::to_string(c.CANALReadMaxRetries));
    s += Element("CANALReadResendTimeout", std::to_string(static_cast<int>(c.CANALReadResendTimeout)));
    s += Element("CANALReadErrorTimeout", std::to_string(static_cast<int>(c.CANALReadErrorTimeout)));
    s += Element("TCPIPResponseTimeout", std::to_string(static_cast<int>(c.TCPIPResponseTimeout)));
    s += Element("TCPIPSleepAfterCommand", std::to_string(static_cast<int>(c.TCPIPSleepAfterCommand)));
    s += Element("TCPIPReadMaxRetries", std::to_string(c.TCPIPReadMaxRetries));
    s += Element("TCPIPReadResendTimeout", std::to_string(static_cast<int>(c.TCPIPReadResendTimeout)));
    s += Element("TCPIPReadErrorTimeout", std::to_string(static_cast<int>(c.TCPIPReadErrorTimeout)));
    s += "</general>\n\n<vscpinterface>\n";
    for (const auto& e : c.canalIfs) {
        s += "<canaldriver>\n";
        s += Element("description", Escape(e->description, false));
        s += Element("path", Escape(e->path, false));
        s += Element("config", Escape(e->config, false));
        s += Element("flags", std::to_string(e->flags));
        s += "</canaldriver>\n\n";
    }
    for (const auto& e : c.vscpIfs) {
        s += "<vscpdaemon>\n";
        s += Element("description", Escape(e->description, false));
        s += Element("host", Escape(e->host, false));
        s += Element("username", Escape(e->username, false));
        // A protected text that could not be opened goes back as it is; passing it through Protect
        // would encrypt it a second time. A newly entered password takes precedence over it.
        const wxString stored = e->password.empty() && !e->unopenedPassword.empty() ? e->unopenedPassword
                                                                                      : vault.Protect(e->password);
        s += Element("password", Escape(stored, false));
        s += Element("interfacename", Escape(e->interfacename, false));
        s += Element("level2", e->level2 ? "true" : "false");
        s += Element("guid", Guid(e->guid.data()));
        const VscpEventFilter& f = e->vscpfilter;
        s += FilterElement("filter", f.filter_priority, f.filter_class, f.filter_type, f.filter_GUID);
        s += FilterElement("mask", f.mask_priority, f.mask_class, f.mask_type, f.mask_GUID);
        s += "</vscpdaemon>\n\n";
    }
    s += Element("SelectedInterface", std::to_string(c.SelectedInterface));
    s += Element("SelectIfDescription", Escape(c.SelectIfDescription, false));
    s += "</vscpinterface>\n\n</sonviavscpconfig>\n";
    return s;
}

// Returns false for text that does not pass the XML check or has another root element. The
// configuration passed in should be a new one: interface entries are appended to its lists, and
// settings whose elements are absent keep the values they had.
bool ParseNetConfig(const std::string& text, NetConfig& c, PasswordVault& vault,
                    const std::function<void(const wxString&)>& log)
{
    wxXmlDocument doc;
    if (ParseCheckedXml(text, kDocumentXmlLimits, doc) != XmlRead::Ok)
        return false;
    // These three get fixed values whatever the file says; the readers below do not look at their
    // elements.
    c.ManufacturerId = 0;
    c.ManufacturerSubId = 0;
    c.Release = 1010;
    if (doc.GetRoot()->GetName() != "sonviavscpconfig")
        return false;
    // The two sections may come in either order, and elements with other names are skipped.
    for (const wxXmlNode* n = doc.GetRoot()->GetChildren(); n; n = n->GetNext()) {
        if (n->GetType() != wxXML_ELEMENT_NODE)
            continue;
        if (n->GetName() == "general")
            ReadGeneral(n, c);
        else if (n->GetName() == "vscpinterface")
            ReadInterfaces(n, c, vault, log);
    }
    return true;
}

} // namespace sonvia
