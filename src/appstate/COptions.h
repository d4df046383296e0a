#pragma once

#include <array>
#include <cstdint>

#include <wx/object.h>
#include <wx/string.h>

class CVendors;
class wxInputStream;
class wxOutputStream;

// The access options of one edition: advanced edit mode, access level 0 to 3 and the
// passwords of levels 1 to 3, kept owner-only in the user data directory.
class COptions : public wxObject {
public:
    static constexpr int32_t kVersion = 1010;
    static constexpr int32_t kMagic = 7032791;
    static constexpr int kFileSize = 157;

    COptions();

    // Reads the options file of the vendor record's edition; when that fails, the
    // edition's defaults with the vendor passwords, written back at once. Always true.
    bool Load(const CVendors& vendors, const wxString& dataDir);
    // Writes the options file of the edition; false (logged) when it could not be written
    // or the index names no file.
    bool Save(int edition, const wxString& dataDir) const;

    bool ReadFile(const wxString& path);
    bool WriteFile(const wxString& path) const;
    // Advanced byte, level and the 36 cells after the header; applies only a whole read.
    bool ReadStream(wxInputStream& in);
    // Header and every field.
    bool WriteStream(wxOutputStream& out) const;

    void SetDefaults(int level);
    void CopyFrom(const COptions& other);

    wxString GetPassword(int index) const;
    void SetPassword(int index, const wxString& text);

    uint8_t m_advancedMode = 0;
    int32_t m_accessLevel = 0;
    std::array<std::array<uint8_t, 12>, 3> m_passwords{};

private:
    wxDECLARE_DYNAMIC_CLASS(COptions);
};

namespace sonvia {
// "SonviaQzapp.opt", "SonviaQzapp_001.opt", "SonviaQzapp_002.opt"; empty for another index.
wxString OptionsFileName(int edition);
} // namespace sonvia

// Whether the edition's options file was written by an earlier release.
bool IsPreviousReleasePresent(const CVendors& vendors, const wxString& dataDir);
