#pragma once

#include <array>
#include <cstdint>

#include <wx/object.h>
#include <wx/string.h>

class wxInputStream;
class wxOutputStream;

namespace sonvia {
class UserMessages;
}

// The edition and the three access passwords installed with the program ("vdrdt.001").
class CVendors : public wxObject {
public:
    static constexpr int kPasswordLength = 12;
    static constexpr int kFileSize = 148;

    CVendors();

    // Reads the installed vendor file; when it cannot be read tells the user and keeps the
    // record as it was. Always true.
    bool LoadVendorFile(sonvia::UserMessages* messages);
    bool LoadVendorFile(const wxString& path, sonvia::UserMessages* messages);
    bool ReadFile(const wxString& path);
    // The record changes only when the index and all 36 cells were read.
    bool ReadStream(wxInputStream& in);
    // The same form, written by the build's vendor file tool.
    bool WriteStream(wxOutputStream& out) const;

    // Password of access level index + 1, 12 characters; empty for another index.
    wxString GetPassword(int index) const;
    // Stores the first 12 characters, blank-padded; nothing for another index.
    void SetPassword(int index, const wxString& text);

    int32_t m_vendorIndex = 0;
    std::array<std::array<uint8_t, kPasswordLength>, 3> m_passwords{};

private:
    wxDECLARE_DYNAMIC_CLASS(CVendors);
};

namespace sonvia {
inline const char* const kVendorFileName = "vdrdt.001";
inline const char* const kVendorFileMissing = "Can't find vendors files: check for the right installation files!";
inline const char* const kVendorFileCaption = "Vendor files";

// 12 password bytes as text and back (Windows-1252, blank-padded, cut at 12).
wxString PasswordText(const std::array<uint8_t, 12>& bytes);
std::array<uint8_t, 12> PasswordBytes(const wxString& text);
} // namespace sonvia
