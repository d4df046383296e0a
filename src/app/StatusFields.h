#pragma once

#include <array>

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/string.h>

namespace sonvia {

// Every text a field of the main window's status bar can show: a label and the words
// that follow it. The bar sizes each text field to the widest of its texts.
struct StatusField {
    const char* label;
    std::array<const char*, 3> words;
};

inline constexpr int kStatusFields = 8;
// Field 1 holds the sync gauge, field 2 stays empty.
inline constexpr std::array<int, kStatusFields> kStatusFixedWidths = {0, 80, 40, 0, 0, 0, 0, 0};

inline const std::array<StatusField, kStatusFields>& StatusFieldTexts()
{
    static const std::array<StatusField, kStatusFields> fields = {{
        {"", {" ", "Device Syncing...", nullptr}},
        {"", {}},
        {"", {}},
        {"Connection:", {" Online ", " Offline ", " Lost "}},
        {"Sync:", {" SYNC-DOWN ", " READ-UP ", nullptr}},
        {"Group Link:", {" Active ", " Not Active ", nullptr}},
        {"Mode:", {" SETUP ", " EDIT ", " LIVE "}},
        {"Sonvia:", {" FACTORY ", " USER ", nullptr}},
    }};
    return fields;
}

// The choice of StatusText for the label alone.
inline constexpr size_t kLabelOnly = ~size_t{0};

// The text of a field with its choice-th word.
inline wxString StatusText(int field, size_t choice)
{
    const StatusField& f = StatusFieldTexts()[static_cast<size_t>(field)];
    wxString text = *f.label != '\0' ? wxGetTranslation(f.label) : wxString();
    if (choice < f.words.size() && f.words[choice] != nullptr)
        text += wxGetTranslation(f.words[choice]);
    return text;
}

// Every text the field can show.
inline wxArrayString StatusTexts(int field)
{
    wxArrayString texts;
    const StatusField& f = StatusFieldTexts()[static_cast<size_t>(field)];
    for (size_t i = 0; i < f.words.size() && f.words[i] != nullptr; ++i)
        texts.push_back(StatusText(field, i));
    return texts;
}

} // namespace sonvia
