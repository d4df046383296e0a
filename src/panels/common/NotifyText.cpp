/*
 * Splits and builds the semicolon-separated notification texts and picks out those that change the
 * editor's caption. Tokens are assigned by position, so a text needs its page token in front
 * before IsCaptionNotification can match it.
 */
#include "panels/common/NotifyText.h"

#include <array>

namespace sonvia {

NotifyTokens SplitNotifyText(const wxString& text)
{
    std::array<wxString, 3> tokens;
    std::size_t count = 0;
    std::size_t start = 0;
    // "A;;B" gives "A", "" and "B". For "A;" the start reaches the length after one token and the
    // loop ends.
    while (count < tokens.size() && start < text.length()) {
        const std::size_t end = text.find(';', start);
        if (end == wxString::npos) {
            tokens[count++] = text.substr(start);
            break;
        }
        tokens[count++] = text.substr(start, end - start);
        start = end + 1;
    }
    return NotifyTokens{tokens[0], tokens[1], tokens[2]};
}

wxString PrefixToken(const wxString& token, const wxString& text)
{
    return token + ";" + text;
}

bool IsCaptionNotification(const NotifyTokens& tokens)
{
    static const wxString kPages[] = {"PAGE_LAYOUT", "PAGE_PRESET", "PAGE_LOCK", "ARRAY_SETUP", "ARRAY_EDIT"};
    bool pageMatches = false;
    for (const wxString& page : kPages)
        pageMatches = pageMatches || tokens.page == page;
    // Page and section must both match exactly, including case; param plays no part.
    return pageMatches && (tokens.section == "CONFIG" || tokens.section == "DEVLOCK");
}

} // namespace sonvia
