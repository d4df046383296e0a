/*
 * Keeps a preset entry's name as a fixed array of 12 bytes and writes the entry to a stream.
 */
#include "model/CSinglePrst.h"

#include <cstring>

#include "util/LeStream.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSinglePrst, wxObject);

CSinglePrst::CSinglePrst(const char* twelve, int32_t status_, int32_t kind_) : status(status_), kind(kind_)
{
    // Reads 12 bytes without looking for a terminator, so the source must have that many, padding
    // included.
    std::memcpy(name, twelve, sizeof name);
}

CSinglePrst::CSinglePrst(const CSinglePrst& other) : wxObject()
{
    *this = other;
}

CSinglePrst& CSinglePrst::operator=(const CSinglePrst& other)
{
    // memmove permits source and target to be the same array, as they are on self-assignment.
    std::memmove(name, other.name, sizeof name);
    status = other.status;
    kind = other.kind;
    return *this;
}

void CSinglePrst::SetName(const wxString& text)
{
    if (text.length() > static_cast<size_t>(sonvia::kNameLength))
        return;
    sonvia::EncodeName(text, name);
}

void CSinglePrst::Save(wxOutputStream& out) const
{
    sonvia::LeWriter w(out);
    w.I32(status);
    w.I32(kind);
    // The two integers take 8 bytes and the 12 cells the other 48 of the 56.
    sonvia::WriteNameCells(w, name);
}
