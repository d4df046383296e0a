/*
 * Keeps the workspace's devices in one vector and finds them by position, nickname, shape or
 * address. Creating nodes and their shapes needs the shell, so without one those calls return
 * null. Lookups by nickname go through IndexOfNode and take the first match. A change that spreads
 * to other devices, such as a lock, goes through ForEachOtherNode, which lets pending events run
 * between visits and therefore searches the list again after each visit that acted.
 */
#include "net/CDeviceManager.h"

#include <algorithm>
#include <set>

#include "devices/CDeviceData.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

wxIMPLEMENT_DYNAMIC_CLASS(CDeviceManager, wxObject);

namespace {

bool In(int value, int low, int high)
{
    return value >= low && value <= high;
}

// Two types match when they are equal or lie in the same range: 3 and 5 match, 5 and 6 do not, and
// 64 matches only 64.
bool CompatibleTypes(int a, int b)
{
    return a == b || (In(a, 0, 5) && In(b, 0, 5)) || (In(a, 6, 9) && In(b, 6, 9)) || (In(a, 70, 72) && In(b, 70, 72));
}

} // namespace

CDeviceManager::CDeviceManager() = default;

CDeviceManager::CDeviceManager(sonvia::NetShellServices& shell) : m_shell(&shell) {}

CDeviceManager::~CDeviceManager()
{
    RemoveAllNodes();
}

// A position outside the list gives null. That includes the -1 of a failed IndexOfNode, which lets
// FindNode chain the two calls without a check.
CDeviceNode* CDeviceManager::GetNodeAt(int position) const
{
    if (position < 0 || position >= GetNodeCount())
        return nullptr;
    return m_nodes[static_cast<size_t>(position)].get();
}

CDeviceNode* CDeviceManager::FindNode(int nickname) const
{
    return GetNodeAt(IndexOfNode(nickname));
}

int CDeviceManager::IndexOfNode(int nickname) const
{
    if (nickname == -1)
        return -1;
    for (size_t i = 0; i < m_nodes.size(); ++i)
        if (m_nodes[i]->GetNickname() == nickname)
            return static_cast<int>(i);
    return -1;
}

// Gaps are filled first: with 1, 2 and 4 in use the loop stops at 3. An empty list gives 1.
int CDeviceManager::FreeNickname() const
{
    std::set<int> used;
    for (const auto& node : m_nodes)
        used.insert(node->GetNickname());
    int free = 1;
    while (used.count(free))
        ++free;
    return free;
}

CDeviceNode* CDeviceManager::AddDeviceNode(int nickname, int type)
{
    // The node's constructor takes the shell by reference, so nothing can be built without one.
    if (m_shell == nullptr)
        return nullptr;
    if (nickname == 255)
        nickname = FreeNickname();
    return Adopt(std::make_unique<CDeviceNode>(type, nickname, *m_shell));
}

// Each node has its own heap allocation, so the returned pointer stays valid when the vector grows
// and ends only when the node is erased.
CDeviceNode* CDeviceManager::Adopt(std::unique_ptr<CDeviceNode> node)
{
    m_nodes.push_back(std::move(node));
    return m_nodes.back().get();
}

// The node stays registered even when no shape could be made for it; the result speaks only for
// the node.
CDeviceNode* CDeviceManager::AddNode(int type)
{
    CDeviceNode* node = AddDeviceNode(255, type);
    if (node)
        AddShapeNode(node);
    return node;
}

sonvia::NodeShape* CDeviceManager::AddShapeNode(CDeviceNode* node)
{
    if (node == nullptr || m_shell == nullptr)
        return nullptr;
    sonvia::NodeShape* shape = m_shell->GetShapes().AddDeviceShape(*node);
    if (shape) {
        // Linked before the update, so the node already knows its shape when the diagram
        // refreshes.
        node->SetShape(shape);
        m_shell->GetShapes().UpdateShapes();
    }
    return shape;
}

bool CDeviceManager::DeleteNode(int nickname, bool force)
{
    const int position = IndexOfNode(nickname);
    if (m_shell)
        m_shell->logMsg("Device node delete requested.", nickname, 3);
    CDeviceNode* node = GetNodeAt(position);
    if (node == nullptr)
        return false;
    if (node->GetShape()) {
        if (m_shell)
            m_shell->GetShapes().RemoveShape(node->GetShape());
        // The node may outlive this call, so it must not keep a pointer to the shape just removed.
        node->ForgetShape();
    }
    // 0 means no dump result and 9 a failed dump. Another value, say 3, keeps the node unless the
    // caller forces the deletion.
    const int result = node->GetDumpResult();
    if (!force && result != 0 && result != CDeviceNode::kDumpFailed)
        return false;
    m_nodes.erase(m_nodes.begin() + position);
    return true;
}

bool CDeviceManager::RemoveShapeDevice(sonvia::NodeShape* shape)
{
    if (shape == nullptr)
        return false;
    const auto it = std::find_if(m_nodes.begin(), m_nodes.end(),
                                 [shape](const auto& node) { return node->GetShape() == shape; });
    if (it == m_nodes.end())
        return false;
    const int nickname = (*it)->GetNickname();
    if (m_shell)
        m_shell->logMsg("Manual DEVICE removed.", nickname, 0);
    // Not forced, so this can return false with the shape gone and the node still listed.
    return DeleteNode(nickname, false);
}

bool CDeviceManager::RemoveShapeDevices(std::span<sonvia::NodeShape* const> shapes)
{
    for (sonvia::NodeShape* shape : shapes)
        RemoveShapeDevice(shape);
    return false;
}

void CDeviceManager::RemoveAllNodes()
{
    m_nodes.clear();
}

bool CDeviceManager::EraseNode(const CDeviceNode* node)
{
    const auto it =
        std::find_if(m_nodes.begin(), m_nodes.end(), [node](const auto& n) { return n.get() == node; });
    if (it == m_nodes.end())
        return false;
    m_nodes.erase(it);
    return true;
}

// Compares addresses without looking inside the node, so it can be asked about a pointer whose
// node may have been deleted meanwhile. ForEachOtherNode depends on that.
bool CDeviceManager::Contains(const CDeviceNode* node) const
{
    return std::any_of(m_nodes.begin(), m_nodes.end(), [node](const auto& n) { return n.get() == node; });
}

std::vector<CDeviceNode*> CDeviceManager::Snapshot() const
{
    std::vector<CDeviceNode*> nodes;
    for (const auto& n : m_nodes)
        nodes.push_back(n.get());
    return nodes;
}

void CDeviceManager::ReleaseShapes()
{
    if (m_shell == nullptr)
        return;
    auto& shapes = m_shell->GetShapes();
    for (const auto& node : m_nodes) {
        // Past shapeless nodes too: every shape must let go of its node before the nodes go.
        if (node->GetShape() == nullptr)
            continue;
        if (shapes.IsInDiagram(node->GetShape()))
            shapes.SetShapeVisible(node->GetShape(), false);
    }
}

void CDeviceManager::ForEachOtherNode(const CDeviceNode* node, const std::function<bool(CDeviceNode&)>& visit)
{
    // Each nickname goes in once, in order of first appearance.
    std::vector<int> nicknames;
    for (const auto& n : m_nodes)
        if (std::find(nicknames.begin(), nicknames.end(), n->GetNickname()) == nicknames.end())
            nicknames.push_back(n->GetNickname());
    std::set<const CDeviceNode*> visited;
    for (int nickname : nicknames) {
        // Nicknames can repeat: every node that has this one now.
        for (size_t i = 0; i < m_nodes.size(); ++i) {
            // Events after an earlier visit may have deleted the starting node. The callbacks may
            // still use it, as PropagateLock's does, so the walk ends here.
            if (!Contains(node))
                return;
            CDeviceNode* other = m_nodes[i].get();
            if (other == node || other->GetNickname() != nickname || visited.count(other))
                continue;
            visited.insert(other);
            if (!visit(*other) || m_shell == nullptr)
                continue;
            // The index and node pointer from before this call can no longer be relied on. The
            // restart value wraps to 0 at the loop's increment, and `visited` keeps finished nodes
            // from being visited twice.
            m_shell->DispatchPendingEvents();
            // The events may have changed the list: start this nickname's search again.
            i = static_cast<size_t>(-1);
        }
    }
}

int CDeviceManager::PropagateLock(CDeviceNode* node, int lockFlag, int lockType,
                                  std::span<const uint8_t, 12> newPassword, std::span<const uint8_t, 12> oldPassword)
{
    if (node == nullptr || m_shell == nullptr)
        return 0;
    auto& feedback = m_shell->GetFeedback();
    feedback.OpenModalProgress("Lock Devices.", "Update LOCK status for linked devices.");
    // The callback returns true only for a peer that was changed and sent its settings, so skipped
    // peers cause no event dispatch.
    ForEachOtherNode(node, [&](CDeviceNode& other) {
        CDeviceData* data = node->GetLiveData();
        CDeviceData* otherData = other.GetLiveData();
        if (data == nullptr || otherData == nullptr || other.IsCorrupted() || other.IsBootLoader() ||
            other.GetNickname() == node->GetNickname())
            return false;
        node->SetGroup(data->GetConfigValue3());
        other.SetGroup(otherData->GetConfigValue3());
        // Group 0 means no group, so two nodes that both hold 0 are not linked.
        if (other.GetGroup() != node->GetGroup() || other.GetGroup() == 0 ||
            !CompatibleTypes(node->GetTypeCode(), other.GetTypeCode()))
            return false;
        // A locked peer must hold the old password to take the new one; an unlocked peer takes it
        // without this comparison.
        if (otherData->IsDeviceLocked() &&
            !std::ranges::equal(oldPassword, otherData->GetPasswordChars()))
            return false;
        // The live data must change first, because SendLockSettings reads the flag, type and
        // password from there.
        otherData->SetDeviceLocked(lockFlag);
        otherData->SetLockType(lockType);
        otherData->SetPasswordChars(newPassword);
        other.SendLockSettings();
        feedback.UpdateModalProgress();
        m_shell->GetClock().Pause(100);
        return true;
    });
    feedback.CloseModalProgress();
    return 0;
}
