/*
 * Keeps one edition's access level, advanced flag and three passwords in a small binary file. Load
 * picks the file by the vendor index and calls ReadFile, which checks the header and hands the
 * same open stream to ReadStream; if that fails, it sets defaults and saves them. WriteStream
 * writes the header itself, whereas ReadStream expects it to be consumed already. Load may replace
 * an old file, so IsPreviousReleasePresent has to run before it to see that file.
 */
#include "appstate/COptions.h"

#include "appstate/CVendors.h"
#include "appstate/MainWindow.h"
#include "appstate/Paths.h"
#include "util/CharCell.h"
#include "util/LeStream.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(COptions, wxObject);

namespace sonvia {

wxString OptionsFileName(int edition)
{
    switch (edition) {
    case 0: return "SonviaQzapp.opt";
    case 1: return "SonviaQzapp_001.opt";
    case 2: return "SonviaQzapp_002.opt";
    default: return wxString();
    }
}

} // namespace sonvia

COptions::COptions() = default;

bool COptions::ReadFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    sonvia::LeReader r(in);
    const int32_t version = r.I32();
    const int32_t magic = r.I32();
    // Versions 1004 and 1005 are refused even with the right magic number; other versions are read
    // in the current layout.
    if (!r.Ok() || magic != kMagic || version == 1004 || version == 1005)
        return false;
    return ReadStream(in);
}

bool COptions::ReadStream(wxInputStream& in)
{
    sonvia::LeReader r(in);
    const uint8_t advanced = r.U8();
    const int32_t level = r.I32();
    // Decoded into locals first, so that a file cut off among the passwords changes no member.
    decltype(m_passwords) passwords{};
    for (auto& password : passwords)
        for (uint8_t& ch : password)
            ch = sonvia::ReadCell(r);
    if (!r.Ok())
        return false;
    m_advancedMode = advanced;
    m_accessLevel = level;
    m_passwords = passwords;
    return true;
}

// Version and magic take 8 bytes, flag and level 5, and the 36 password cells 4 each: 8 + 5 + 144
// = 157, which is kFileSize.
bool COptions::WriteStream(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(kVersion);
    w.I32(kMagic);
    w.U8(m_advancedMode);
    w.I32(m_accessLevel);
    for (const auto& password : m_passwords)
        for (uint8_t ch : password)
            sonvia::WriteCell(w, ch);
    return w.Ok();
}

bool COptions::WriteFile(const wxString& path) const
{
    return sonvia::WriteFileReplacing(path, [this](wxOutputStream& out) { return WriteStream(out); }, 0600);
}

bool COptions::Load(const CVendors& vendors, const wxString& dataDir)
{
    const wxString name = sonvia::OptionsFileName(vendors.m_vendorIndex);
    if (!name.empty() && ReadFile(sonvia::JoinPath(dataDir, name)))
        return true;
    // Index 0 starts at level 0, indexes 1 and 2 at level 2. Another index keeps its flag and
    // level, and as it has no file name, Save below writes nothing.
    if (vendors.m_vendorIndex == 0)
        SetDefaults(0);
    else if (vendors.m_vendorIndex == 1 || vendors.m_vendorIndex == 2)
        SetDefaults(2);
    // Must follow SetDefaults, which blanks all three passwords with spaces.
    for (int i = 0; i < 3; ++i)
        SetPassword(i, vendors.GetPassword(i));
    Save(vendors.m_vendorIndex, dataDir);
    return true;
}

bool COptions::Save(int edition, const wxString& dataDir) const
{
    const wxString name = sonvia::OptionsFileName(edition);
    if (name.empty())
        return false;
    const wxString path = sonvia::JoinPath(dataDir, name);
    const bool ok = WriteFile(path);
    if (!ok)
        sonvia::AppLogMessage("Error: cannot write the options file " + path, 0, 2);
    return ok;
}

void COptions::SetDefaults(int level)
{
    m_advancedMode = 0;
    m_accessLevel = level;
    for (auto& password : m_passwords)
        password.fill(' ');
}

void COptions::CopyFrom(const COptions& other)
{
    m_advancedMode = other.m_advancedMode;
    m_accessLevel = other.m_accessLevel;
    m_passwords = other.m_passwords;
}

wxString COptions::GetPassword(int index) const
{
    if (index < 0 || index > 2)
        return wxString();
    return sonvia::PasswordText(m_passwords[index]);
}

void COptions::SetPassword(int index, const wxString& text)
{
    if (index >= 0 && index <= 2)
        m_passwords[index] = sonvia::PasswordBytes(text);
}

bool IsPreviousReleasePresent(const CVendors& vendors, const wxString& dataDir)
{
    const wxString name = sonvia::OptionsFileName(vendors.m_vendorIndex);
    if (name.empty())
        return false;
    const wxString path = sonvia::JoinPath(dataDir, name);
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxFileInputStream in(path);
    if (!in.IsOk())
        return false;
    sonvia::LeReader r(in);
    const int32_t version = r.I32();
    const int32_t magic = r.I32();
    if (r.Ok() && version >= COptions::kVersion && magic == COptions::kMagic)
        return false;
    const uint8_t advanced = r.U8();
    const int32_t level = r.I32();
    // Reached when the version is below kVersion or the header is damaged. A file of version 1009
    // with the advanced flag set and level 2 gives false, with level 1 it gives true; one too
    // short to hold both fields also gives true.
    return !(r.Ok() && advanced != 0 && level == 2);
}
