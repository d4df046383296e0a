#pragma once

class wxXmlNode;

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <wx/object.h>

#include "net/CDeviceNode.h"

namespace sonvia {
class NetShellServices;
class NodeShape;
} // namespace sonvia

// The registry of the workspace's device nodes, in creation order; owns the nodes (the
// diagram owns their shapes). Nicknames are not kept unique here. Main thread only.
class CDeviceManager : public wxObject {
public:
    // An empty registry that cannot create nodes (no main window).
    CDeviceManager();
    explicit CDeviceManager(sonvia::NetShellServices& shell);
    ~CDeviceManager() override;
    CDeviceManager(const CDeviceManager&) = delete;
    CDeviceManager& operator=(const CDeviceManager&) = delete;

    int GetNodeLimit() const { return m_nodeLimit; }
    int GetNodeCount() const { return static_cast<int>(m_nodes.size()); }

    CDeviceNode* GetNodeAt(int position) const;
    // The first node with the nickname; none for -1.
    CDeviceNode* FindNode(int nickname) const;
    int IndexOfNode(int nickname) const;
    // The lowest positive nickname no node has.
    int FreeNickname() const;
    // Nickname 255 takes the lowest free one.
    CDeviceNode* AddDeviceNode(int nickname, int type);
    // A new node with the lowest free nickname and its shape.
    CDeviceNode* AddNode(int type);
    sonvia::NodeShape* AddShapeNode(CDeviceNode* node);
    // The node's shape goes in any case; the node stays while its upload runs, unless forced.
    bool DeleteNode(int nickname, bool force);
    bool RemoveShapeDevice(sonvia::NodeShape* shape);
    bool RemoveShapeDevices(std::span<sonvia::NodeShape* const> shapes);
    void RemoveAllNodes();
    // Takes this very node off the list and deletes it (its shape must be gone already).
    bool EraseNode(const CDeviceNode* node);
    bool Contains(const CDeviceNode* node) const;
    // The nodes as they are now, for walks that may delete some of them.
    std::vector<CDeviceNode*> Snapshot() const;
    void ReleaseShapes();

    // Whole-device preset files with their messages. Save: -1 refused, 0 cancelled or
    // written, 1 not written. Load: -1 without node or path, else the node's result.
    int SavePresetFile(CDeviceNode* node);
    int LoadPresetFile(const wxString& path, int part, CDeviceNode* node, bool download);
    // A new node of the file's type with the file's data, with its shape; none, and nothing
    // added, when the file is refused or does not load.
    CDeviceNode* AddNodeFromPresetFile(const wxString& path, int part, bool download);
    // Whether the call above would make a node of the file; the file is read by a node that
    // is not kept, so nothing changes and nothing is shown.
    bool CanAddNodeFromPresetFile(const wxString& path, int part) const;
    // The "DeviceListNoArray" section of a snapshot; `folder` ends in a separator.
    bool SaveDeviceList(wxXmlNode* parent, const wxString& folder);
    bool LoadDeviceList(const wxXmlNode* root, const wxString& folder, bool restoreShapes);
    static wxString ProposedPresetFileName(const CDeviceNode& node);
    // A snapshot's "ID" for a node just read from its data file: taken when it is 1 to 253
    // and no other node has it; otherwise the node keeps its free nickname and a failure is
    // logged.
    void TakeStoredNickname(CDeviceNode& node, const wxString& id);

    // The lock of `node` changed while group link is on: the same lock and the new
    // password for every other node of its group that may take it. Result 0.
    int PropagateLock(CDeviceNode* node, int lockFlag, int lockType, std::span<const uint8_t, 12> newPassword,
                      std::span<const uint8_t, 12> oldPassword);

    // A preset file was loaded into `node` while group link is on: the same file (channel
    // values) into every group-link peer whose data are not corrupted, each sent down. Result 0.
    int DownloadPresetToLinked(const wxString& path, CDeviceNode* node);

    // Calls `visit` for the other nodes in registry order; after each visit that acted
    // (returned true) pending events run. The events may delete nodes: the walk goes over the nicknames the
    // registry held when it began, and looks each node up again before visiting it.
    void ForEachOtherNode(const CDeviceNode* node, const std::function<bool(CDeviceNode&)>& visit);

private:
    // Puts the node at the end of the registry.
    CDeviceNode* Adopt(std::unique_ptr<CDeviceNode> node);
    // The message of a failed preset file load.
    void ShowLoadFailure(int result) const;

    sonvia::NetShellServices* m_shell = nullptr;
    int m_nodeLimit = 254;
    std::vector<std::unique_ptr<CDeviceNode>> m_nodes;

    wxDECLARE_DYNAMIC_CLASS(CDeviceManager);
};
