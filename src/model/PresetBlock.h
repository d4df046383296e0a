#pragma once

#include <wx/string.h>

class wxXmlDocument;

namespace sonvia {

// What a block's preset document holds, given by a specialisation in the block's source:
//   kProcType     the document's proctype;
//   kValues       (optional) PresetXml::Member<B> rows of the block itself, written first;
//   kCells        the member array of bands, one <cell> each;
//   kCellMembers  PresetXml::Member<Band> rows of a cell.
// The source then instantiates `template class sonvia::PresetBlock<B>;`.
template <typename B>
struct PresetTable;

// The preset operations of a block with a PresetTable. A failed read leaves the target as
// it was.
template <typename B>
class PresetBlock {
public:
    static bool ToXml(wxXmlDocument& doc, const B& block);
    static bool FromXml(const wxXmlDocument& doc, B& target);
    static bool LoadXmlFile(const wxString& path, B& target);
    bool SaveXmlFile(const wxString& path) const;
};

} // namespace sonvia
