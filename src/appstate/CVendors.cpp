/*
 * Loads, holds and writes a small binary record: one 32-bit index followed by three 12-byte
 * passwords. LoadVendorFile picks the path, ReadFile opens it and ReadStream decodes it;
 * WriteStream emits the same fields in the same order, so the two must change together.
 * GetPassword and SetPassword turn the stored bytes into text and back.
 */
#include "appstate/CVendors.h"

#include "appstate/MainWindow.h"
#include "appstate/Paths.h"
#include "util/CharCell.h"
#include "util/CodePage.h"
#include "util/LeStream.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wfstream.h>

wxIMPLEMENT_DYNAMIC_CLASS(CVendors, wxObject);

namespace sonvia {

// The size is passed along because the array has no terminator; padding blanks are not trimmed
// here.
wxString PasswordText(const std::array<uint8_t, 12>& bytes)
{
    return FromCp1252(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::array<uint8_t, 12> PasswordBytes(const wxString& text)
{
    std::array<uint8_t, 12> bytes;
    // Blanks first, text over them: "AB" becomes A, B and ten blanks.
    bytes.fill(' ');
    const std::string cp = ToCp1252(text.Left(bytes.size()));
    for (size_t i = 0; i < cp.size() && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(cp[i]);
    return bytes;
}

} // namespace sonvia

CVendors::CVendors() = default;

bool CVendors::LoadVendorFile(sonvia::UserMessages* messages)
{
    return LoadVendorFile(sonvia::ResourcePath(sonvia::kVendorFileName), messages);
}

bool CVendors::LoadVendorFile(const wxString& path, sonvia::UserMessages* messages)
{
    // A failed read only costs the user a message, and not even that when messages is null.
    if (!ReadFile(path) && messages != nullptr)
        messages->ShowMessage(sonvia::kVendorFileMissing, sonvia::kVendorFileCaption, wxOK | wxICON_EXCLAMATION);
    return true;
}

bool CVendors::ReadFile(const wxString& path)
{
    if (!wxFileName::FileExists(path))
        return false;
    // Silences wxWidgets' own open error, so the caller's message box stands alone.
    wxLogNull quiet;
    wxFileInputStream in(path);
    return in.IsOk() && ReadStream(in);
}

bool CVendors::ReadStream(wxInputStream& in)
{
    sonvia::LeReader r(in);
    const int32_t index = r.I32();
    // Read into locals, as a short stream is noticed only at the Ok() check below.
    decltype(m_passwords) passwords{};
    for (auto& password : passwords)
        for (uint8_t& ch : password)
            ch = sonvia::ReadCell(r);
    if (!r.Ok())
        return false;
    m_vendorIndex = index;
    m_passwords = passwords;
    return true;
}

bool CVendors::WriteStream(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(m_vendorIndex);
    for (const auto& password : m_passwords)
        for (uint8_t ch : password)
            sonvia::WriteCell(w, ch);
    return w.Ok();
}

wxString CVendors::GetPassword(int index) const
{
    if (index < 0 || index > 2)
        return wxString();
    return sonvia::PasswordText(m_passwords[index]);
}

void CVendors::SetPassword(int index, const wxString& text)
{
    if (index >= 0 && index <= 2)
        m_passwords[index] = sonvia::PasswordBytes(text);
}
