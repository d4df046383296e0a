/*
 * Holds the small writers and readers that blocks share. Heads go out header first and must be
 * read back in that order. A SourceList opens its brace when constructed and closes it when
 * destroyed, so its lifetime bounds the list.
 */
#include "model/BlockIo.h"

#include <wx/txtstrm.h>

namespace sonvia {

void SaveHead(wxOutputStream& out, const CGlobalInfo& header, const CGraphInfo& display)
{
    header.Save(out);
    display.Save(out);
}

void LoadHead(wxInputStream& in, CGlobalInfo& header, CGraphInfo& display)
{
    header.Load(in);
    display.Load(in);
}

void SaveInt(wxOutputStream& out, int32_t v)
{
    LeWriter(out).I32(v);
}

int32_t LoadInt(wxInputStream& in)
{
    return LeReader(in).I32();
}

SourceList::SourceList(wxTextOutputStream& out, bool braces) : m_out(out), m_braces(braces)
{
    if (m_braces)
        m_out << "{";
}

// Values 1 and 2 give "{1,2 }". The text stream must outlive the list.
SourceList::~SourceList()
{
    m_out << " ";
    if (m_braces)
        m_out << "}";
}

void SourceList::Separate()
{
    if (!m_first)
        m_out << ",";
    m_first = false;
}

SourceList& SourceList::operator<<(int32_t value)
{
    Separate();
    m_out << wxString::Format("%d", value);
    return *this;
}

SourceList& SourceList::Text(const wxString& text)
{
    Separate();
    m_out << text;
    return *this;
}

} // namespace sonvia
