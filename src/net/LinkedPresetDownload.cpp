/*
 * Loads one preset file into each intact group-link peer of a node, behind a modal progress
 * display numbered from 1. The peers are counted over a snapshot beforehand, because the display
 * needs the total before the first load starts.
 */
#include <wx/intl.h>

#include "devices/GroupLink.h"
#include "net/CDeviceManager.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

int CDeviceManager::DownloadPresetToLinked(const wxString& path, CDeviceNode* node)
{
    if (node == nullptr || m_shell == nullptr || !Contains(node))
        return 0;
    int peers = 0;
    for (CDeviceNode* other : Snapshot())
        if (other != node && sonvia::IsGroupLinkPeer(node, other, true))
            ++peers;
    const wxString text = wxGetTranslation("Preset download to linked device ");
    auto& feedback = m_shell->GetFeedback();
    feedback.OpenModalProgress(wxGetTranslation("Load Preset File."), text + wxString::Format("1/%d", peers));
    int done = 1;
    // The walk survives nodes that the events run after each load delete.
    ForEachOtherNode(node, [&](CDeviceNode& other) {
        if (other.IsCorrupted() || !sonvia::IsGroupLinkPeer(node, &other, true))
            return false;
        feedback.UpdateModalProgress(text + wxString::Format("%d/%d", done, peers));
        LoadPresetFile(path, 1, &other, true);
        ++done;
        // The pause follows every load, the last one too, and runs on the shell's clock, so a
        // manual clock decides how long it takes.
        m_shell->GetClock().Pause(1000);
        return true;
    });
    feedback.CloseModalProgress();
    return 0;
}
