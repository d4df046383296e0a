#pragma once

#include <array>
#include <cstdint>

#include <wx/colour.h>
#include <wx/object.h>
#include <wx/string.h>

#include "appstate/CElement_colour.h"

class wxInputStream;
class wxOutputStream;
class wxXmlNode;

// The user's application settings and colour scheme, kept in "SonviaQzapp.set".
class CSettings : public wxObject {
public:
    static constexpr int32_t kVersion = 1010;
    static constexpr int kColourElements = 3;
    static constexpr int kPlotColours = 10;

    CSettings();
    CSettings(const CSettings& other) = default;
    CSettings& operator=(const CSettings& other) = default;

    // The built-in defaults: off line at start, group link off, sync down, colour set 0.
    static const CSettings& Defaults();

    void SetDefaults();
    // Reads "SonviaQzapp.set" from dataDir; on any failure applies the defaults and writes
    // them back. Always true.
    bool LoadFile(const wxString& dataDir);
    // False (and a failure line in the log) when the file could not be written.
    bool SaveFile(const wxString& dataDir) const;

    // The version and every file field.
    bool WriteStream(wxOutputStream& out) const;
    // Every field after the version; the object changes only when all were read.
    bool ReadStream(wxInputStream& in);

    // 0 the light set, anything else the dark set; m_colourSet stays as it is.
    void ApplyColourSet(int set);

    void WriteSnapshotNode(wxXmlNode* parent) const;
    bool ReadSnapshotNode(const wxXmlNode* root);

    uint8_t m_startOffline = 0;
    uint8_t m_groupLink = 0;
    uint8_t m_syncMaster = 1;
    int32_t m_reserved1 = 0;
    int32_t m_shapeDisplay = 0;
    int32_t m_colourElementCount = kColourElements;
    std::array<CElement_colour, kColourElements> m_colourElements;
    int32_t m_colourSet = 0;
    int32_t m_magnitudeRange = 0;
    int32_t m_phasePlot = 0;
    uint8_t m_includeInputEq = 0;
    uint8_t m_includeOutputEq = 0;
    uint8_t m_includeOutputGains = 0;
    std::array<wxColour, kPlotColours> m_plotColours;
    uint8_t m_frequencyDrag = 0;
    uint8_t m_gainDrag = 0;
    uint8_t m_reserved2 = 0;
    int32_t m_reserved3 = 0;
    int32_t m_reserved4 = 0;
    int32_t m_warnMultipleDevices = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(CSettings);
};

namespace sonvia {
inline const char* const kSettingsFileName = "SonviaQzapp.set";
}
