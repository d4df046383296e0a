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

// As NestedElements, with a comment every `every` levels whose opening "<!-->" a text scan
// could take for a whole comment, and whose body closes as many elements as were opened.
inline std::string CommentedNestedElements(int depth = kDeepXmlLevels, int every = 60)
{
    std::string s;
    for (int i = 1; i <= depth; ++i) {
        s += "<n>";
        if (i % every == 0) {
            s += "<!-->";
            for (int j = 0; j < every; ++j)
                s += "</n>";
            s += "-->";
        }
    }
    for (int i = 0; i < depth; ++i)
        s += "</n>";
    return s;
}

} // namespace sonvia::test
