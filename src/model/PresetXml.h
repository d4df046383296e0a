#pragma once

#include <cstdint>
#include <ranges>
#include <span>
#include <string_view>
#include <type_traits>

#include <wx/string.h>
#include <wx/xml/xml.h>

#include "model/CBaseData.h"
#include "model/PresetBlock.h"
#include "model/XmlLimits.h"

// The frame shared by every block preset document: the files "*.peq", "*.xov", "*.deq",
// "*.geq", "*.spm" and the same text on the clipboard.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <processor>
//     <proctype>peq</proctype>
//     <release system="CORE">001</release>
//     <cell number="0">            (the block's own elements from here on)
//       <type>0</type>
//       ...
//     </cell>
//   </processor>
//
// A block gets its four preset operations from PresetBlock and a PresetTable such as
//
//   template <>
//   struct sonvia::PresetTable<CBlock> {
//       static constexpr const char* kProcType = "xyz";
//       static constexpr auto kCells = &CBlock::Bands;
//       static constexpr PresetXml::Member<CBand> kCellMembers[] = {{"type", &CBand::Type}, ...};
//   };
//   template class sonvia::PresetBlock<CBlock>;
//
// Reading rules (ReadDocument):
// - the root element must be named "processor", else false;
// - root children are visited in document order; "proctype" must hold exactly the block's
//   proctype and "release" exactly "001" (its "system" attribute is not looked at), else
//   false at once; both are optional; every other element goes to the block's reader,
//   which returns false to fail the read; comments and text are skipped;
// - numbers: leading white space skipped, the longest prefix that reads as a decimal
//   floating-point number is taken and truncated toward zero (3.9 -> 3, 12abc -> 12,
//   1e2 -> 100, -1 -> -1; beyond the int32 range it saturates). A text holding no number
//   at all (empty, "abc"), and a "number" attribute that is missing or holds no number,
//   fail the whole read;
// - values are stored raw: no clamping, no modified flags, descriptors untouched.
// ReadBlock reads into a copy of the target and copies it back (Block::Copy) only when
// the whole document was read: a failed read leaves the target as it was.
namespace sonvia::PresetXml {

inline constexpr const char* kRootName = "processor";
inline constexpr const char* kRelease = "001";
inline constexpr const char* kSystem = "CORE";

// --- Writing ---

// Replaces the document's tree by the frame for `proctype` (version "1.0", encoding
// "UTF-8") and returns the root, to which the block appends its own elements.
wxXmlNode* NewDocument(wxXmlDocument& doc, const wxString& proctype);
// Appends <name>text</name> and returns it.
wxXmlNode* AddText(wxXmlNode* parent, const wxString& name, const wxString& text);
// Appends <name>value</name> with the value in signed decimal.
wxXmlNode* AddValue(wxXmlNode* parent, const wxString& name, int32_t value);
// Appends an empty <name number="n"> and returns it.
wxXmlNode* AddNumbered(wxXmlNode* parent, const wxString& name, int number);

// --- Reading ---

// Called for each root child element other than "proctype" and "release"; false fails
// the read.
template <typename F>
concept ElementReader = std::is_invocable_r_v<bool, F, const wxXmlNode&>;

// The text of an element: the content of its first text or CDATA child, empty if none.
wxString ElementText(const wxXmlNode& element);
// The number conversion above; false (value untouched) when the text holds no number.
bool ToNumber(const wxString& text, int32_t& value);
// Converts the element's text into `value`; false when it holds no number.
bool ReadValue(const wxXmlNode& element, int32_t& value);
bool ReadValue(const wxXmlNode& element, CBaseData& param);
// The element's "number" attribute as an index into a table of `count` entries; false
// when it is missing, holds no number or lies outside 0..count-1.
bool ReadIndex(const wxXmlNode& element, int count, int& index);

// Checks the frame and hands every other root child element to `read`.
template <ElementReader F>
bool ReadDocument(const wxXmlDocument& doc, const wxString& proctype, F&& read);

// --- Member tables: element name -> parameter of a block or band ---

template <typename Owner>
struct Member {
    const char* name;
    CBaseData Owner::*param;
};
template <typename Owner>
using Members = std::type_identity_t<std::span<const Member<Owner>>>;

// Appends one element per member, in table order.
template <typename Owner>
void AddMembers(wxXmlNode* parent, const Owner& owner, Members<Owner> members);
// Stores every child element of `element` whose name is in the table; other children are
// skipped. False when a member's text holds no number.
template <typename Owner>
bool ReadMembers(const wxXmlNode& element, Owner& owner, Members<Owner> members);

// A fixed table of bands (std::array or C array).
template <typename T>
concept BandTable = std::ranges::random_access_range<T> && std::ranges::sized_range<T>;
template <typename T>
using BandOf = std::remove_cvref_t<std::ranges::range_reference_t<T>>;

// Appends one <cell number="i"> per slot, i from 0, each holding the members.
template <BandTable Bands>
void AddCells(wxXmlNode* parent, const Bands& bands, Members<BandOf<Bands>> members);
// Reads one cell into the slot its "number" names; false when the number is not a slot.
template <BandTable Bands>
bool ReadCell(const wxXmlNode& cell, Bands& bands, Members<BandOf<Bands>> members);

// --- Whole blocks (Block has static ToXml/FromXml and Copy, as above) ---

// Reads the document into a copy of `target`; `read(element, copy)` handles the block's
// own elements. The copy goes into `target` only when the read succeeded.
template <typename Block, typename F>
bool ReadBlock(const wxXmlDocument& doc, const wxString& proctype, Block& target, F&& read);

// The program writes small, shallow documents; anything far beyond that is refused before
// the XML library sees it (the shared check of XmlLimits.h with the preset limits).
inline constexpr size_t kMaxDocumentBytes = kPresetXmlLimits.maxBytes;
inline constexpr int kMaxDepth = kPresetXmlLimits.maxDepth;
bool WithinLimits(std::string_view utf8);

// Loads a file as UTF-8 (as ParseCheckedXml reads text); false when
// it cannot be opened, is beyond the limits or is not well-formed.
bool LoadFile(const wxString& path, wxXmlDocument& doc);
// Saves with an indent step of 2 and LF line ends; false when the file cannot be written.
bool SaveFile(const wxXmlDocument& doc, const wxString& path);
// The same text as SaveFile writes, for the clipboard.
wxString ToText(const wxXmlDocument& doc);
// Parses clipboard text as UTF-8; false when it is beyond the limits or not well-formed.
bool ParseText(const wxString& text, wxXmlDocument& doc);

template <typename Block>
bool LoadBlockFile(const wxString& path, Block& target);
template <typename Block>
bool SaveBlockFile(const wxString& path, const Block& block);
// Clipboard copy and paste of a block.
template <typename Block>
wxString BlockToText(const Block& block);
template <typename Block>
bool BlockFromText(const wxString& text, Block& target);

// --- Implementation ---

template <ElementReader F>
bool ReadDocument(const wxXmlDocument& doc, const wxString& proctype, F&& read)
{
    const wxXmlNode* root = doc.IsOk() ? doc.GetRoot() : nullptr;
    if (!root || root->GetName() != kRootName)
        return false;
    for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString& name = child->GetName();
        if (name == "proctype") {
            if (ElementText(*child) != proctype)
                return false;
        } else if (name == "release") {
            if (ElementText(*child) != kRelease)
                return false;
        } else if (!read(*child)) {
            return false;
        }
    }
    return true;
}

template <typename Owner>
void AddMembers(wxXmlNode* parent, const Owner& owner, Members<Owner> members)
{
    for (const Member<Owner>& m : members)
        AddValue(parent, m.name, (owner.*m.param).value);
}

template <typename Owner>
bool ReadMembers(const wxXmlNode& element, Owner& owner, Members<Owner> members)
{
    for (const wxXmlNode* child = element.GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        for (const Member<Owner>& m : members) {
            if (child->GetName() == m.name) {
                if (!ReadValue(*child, owner.*m.param))
                    return false;
                break;
            }
        }
    }
    return true;
}

template <BandTable Bands>
void AddCells(wxXmlNode* parent, const Bands& bands, Members<BandOf<Bands>> members)
{
    int number = 0;
    for (const auto& band : bands)
        AddMembers<BandOf<Bands>>(AddNumbered(parent, "cell", number++), band, members);
}

template <BandTable Bands>
bool ReadCell(const wxXmlNode& cell, Bands& bands, Members<BandOf<Bands>> members)
{
    int index = 0;
    if (!ReadIndex(cell, static_cast<int>(std::ranges::size(bands)), index))
        return false;
    return ReadMembers<BandOf<Bands>>(cell, std::ranges::begin(bands)[index], members);
}

template <typename Block, typename F>
bool ReadBlock(const wxXmlDocument& doc, const wxString& proctype, Block& target, F&& read)
{
    Block scratch(target);
    if (!ReadDocument(doc, proctype, [&](const wxXmlNode& element) { return read(element, scratch); }))
        return false;
    target.Copy(scratch);
    return true;
}

template <typename Block>
bool LoadBlockFile(const wxString& path, Block& target)
{
    wxXmlDocument doc;
    return LoadFile(path, doc) && Block::FromXml(doc, target);
}

template <typename Block>
bool SaveBlockFile(const wxString& path, const Block& block)
{
    wxXmlDocument doc;
    Block::ToXml(doc, block);
    return SaveFile(doc, path);
}

template <typename Block>
wxString BlockToText(const Block& block)
{
    wxXmlDocument doc;
    Block::ToXml(doc, block);
    return ToText(doc);
}

template <typename Block>
bool BlockFromText(const wxString& text, Block& target)
{
    wxXmlDocument doc;
    return ParseText(text, doc) && Block::FromXml(doc, target);
}

} // namespace sonvia::PresetXml

namespace sonvia {

template <typename B>
bool PresetBlock<B>::ToXml(wxXmlDocument& doc, const B& block)
{
    using T = PresetTable<B>;
    wxXmlNode* root = PresetXml::NewDocument(doc, T::kProcType);
    if constexpr (requires { T::kValues; })
        PresetXml::AddMembers<B>(root, block, T::kValues);
    PresetXml::AddCells(root, block.*T::kCells, T::kCellMembers);
    return true;
}

// "cell" elements go to the bands, the block's own values by name; others are skipped.
template <typename B>
bool PresetBlock<B>::FromXml(const wxXmlDocument& doc, B& target)
{
    using T = PresetTable<B>;
    return PresetXml::ReadBlock(doc, T::kProcType, target, [](const wxXmlNode& element, B& block) {
        if (element.GetName() == "cell")
            return PresetXml::ReadCell(element, block.*T::kCells, T::kCellMembers);
        if constexpr (requires { T::kValues; }) {
            for (const auto& m : T::kValues) {
                if (element.GetName() == m.name)
                    return PresetXml::ReadValue(element, block.*m.param);
            }
        }
        return true;
    });
}

template <typename B>
bool PresetBlock<B>::LoadXmlFile(const wxString& path, B& target)
{
    return PresetXml::LoadBlockFile(path, target);
}

template <typename B>
bool PresetBlock<B>::SaveXmlFile(const wxString& path) const
{
    return PresetXml::SaveBlockFile(path, static_cast<const B&>(*this));
}

} // namespace sonvia
