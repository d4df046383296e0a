#pragma once

#include <wx/string.h>

// The text of a panel notification: "SECTION;PARAM" from a panel, "PAGE;SECTION;PARAM"
// once a page put its token in front.
namespace sonvia {

struct NotifyTokens {
    wxString page;
    wxString section;
    wxString param;
};

// Splits at ";" into at most three tokens: two separators in a row give an empty token,
// a trailing separator none; missing tokens are empty, tokens after the third are dropped.
NotifyTokens SplitNotifyText(const wxString& text);

// token + ";" + text.
wxString PrefixToken(const wxString& token, const wxString& text);

// Whether the editor pane re-captions itself on a notification: a configuration or lock
// change coming from a setup, preset, lock or array page.
bool IsCaptionNotification(const NotifyTokens& tokens);

} // namespace sonvia
