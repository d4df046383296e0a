#pragma once
// Well-formed XML nested far deeper than any document the program writes: the XML library
// would overflow the stack freeing such a tree.
#include <string>

namespace sonvia::test {

inline constexpr int kDeepXmlLevels = 150000;

// `depth` nested empty elements, to be put inside a document's own elements.
inline std::string NestedElements(int depth = kDeepXmlLevels)
{
    std::string s;
    s.reserve(static_cast<size_t>(depth) * 7);
    for (int i = 0; i < depth; ++i)
        s += "<n>";
    for (int i = 0; i < depth; ++i)
        s += "</n>";
    return s;
}

} // namespace sonvia::test
