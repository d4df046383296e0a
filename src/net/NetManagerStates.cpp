// Heartbeat intake, the node state machine, upload scheduling and the conflict table.
#include <chrono>

#include <wx/log.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "devices/DeviceTypeRegistry.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetManager.h"

namespace {

constexpr int kTypeConflict = 1;
constexpr int kIdConflict = 2;
// A heartbeat older than this counts as missed at a pass; this many missed in a row send a
// heard node back to state 0, more than this many remove a shapeless node in state 0.
constexpr int kMissedAfterSeconds = 2;
constexpr int kMissedLimit = 4;

// Picks the type codes to which ReleaseRemoteControl sends its release: 64, 65 and 70 to 72.
bool TakesRemoteControl(int type)
{
    return type == 64 || type == 65 || (type >= 70 && type <= 72);
}

} // namespace

// The nickname is the index into the table, so it must lie in 0 to 253; OnNodeHeartbeat has
// checked that. Repeats of one kind only raise the count, while a change of kind makes the entry
// count as new for CheckScanErrors. The count runs on across such a change.
void NetManager::RecordConflict(int nickname, int knownType, int reportedType, int kind)
{
    NodeConflictEntry& entry = m_conflicts[static_cast<size_t>(nickname)];
    if (entry.kind != kind)
        entry.reported = false;
    entry.knownType = knownType;
    entry.reportedType = reportedType;
    ++entry.count;
    entry.kind = kind;
}

void NetManager::OnNodeHeartbeat(int nickname, int8_t type, uint8_t flags, uint8_t status)
{
    if (m_shell == nullptr || m_registry == nullptr)
        return;
    // The top three bits of flags must match the vendor index, bit 0 marks the boot loader and bit
    // 1 is looked at for active nodes. Flags 0x62, for example, pass only with vendor index 3 and
    // mean a node out of its boot loader with bit 1 set. The nickname limit also keeps
    // RecordConflict inside its table.
    if (nickname < 1 || nickname > 253 || ((flags >> 5) & 0x07) != m_shell->GetVendorIndex() ||
        !sonvia::IsAcceptedDeviceType(type))
        return;
    const DeviceTypeTable* table = m_shell->GetDeviceTypeTable();
    if (table == nullptr || !table->IsEnabled(type))
        return;

    const bool boot = (flags & 0x01) != 0;
    CDeviceNode* node = m_registry->FindNode(nickname);
    if (node == nullptr) {
        node = m_registry->AddDeviceNode(nickname, type);
        if (node == nullptr)
            return;
        node->SetDataState(CDeviceNode::kVirtual);
        if (node->GetLiveData())
            node->GetLiveData()->SetModifiedAll(false);
        if (boot) {
            node->SetState(BOOT_SCAN);
            node->SetBootLoader(true);
        } else {
            node->SetState(DEVNODE_COM_SCAN);
            node->SetBootLoader(false);
            node->SetFirstUpload(true);
        }
        // Cleared before OnHeartbeat, so that this first heartbeat is taken into a fresh count.
        node->SetHeartbeatCount(0);
        node->OnHeartbeat();
        return;
    }
    // A heartbeat of another type never reaches OnHeartbeat, so it cannot keep the known node
    // alive or move its state.
    if (node->GetTypeCode() != type) {
        RecordConflict(nickname, node->GetTypeCode(), type, kTypeConflict);
        return;
    }
    node->OnHeartbeat();
    if (boot) {
        // Only entering the boot loader, or coming back from state 0, restarts the scan. Further
        // boot heartbeats leave the state and the count alone, otherwise the node could never
        // collect the four that UpdateNodeState waits for. The count is cleared after OnHeartbeat
        // here, so the heartbeat that starts the scan is not one of the four.
        if (!node->IsBootLoader() || node->GetState() == DEVNODE_COM_UNKNOWN) {
            node->SetDataState(CDeviceNode::kVirtual);
            if (node->GetLiveData())
                node->GetLiveData()->SetModifiedAll(false);
            node->SetState(BOOT_SCAN);
            node->SetHeartbeatCount(0);
            node->SetBootLoader(true);
        }
        return;
    }
    // The node has left its boot loader: what was known of it no longer holds, so its data falls
    // back to demo and it goes through the scan and a first upload again.
    if (node->IsBootLoader()) {
        node->SetBootLoader(false);
        node->SetDataState(CDeviceNode::kDemo);
        if (node->GetLiveData())
            node->GetLiveData()->SetModifiedAll(true);
        node->SetFirstUpload(true);
        node->SetState(DEVNODE_COM_SCAN);
    }
    if (node->GetDataState() == CDeviceNode::kDemo)
        node->SetFirstUpload(true);
    // A node in state 0 returns to the scan with its first heartbeat, whatever put it there.
    if (node->GetState() == DEVNODE_COM_UNKNOWN)
        node->SetState(DEVNODE_COM_SCAN);
    if (node->GetState() == DEVNODE_COM_ACTIVE) {
        // An active node whose heartbeat lacks bit 1 is taken as a second device using the same
        // nickname, and its control word is not decoded.
        if (flags & 0x02) {
            if (node->GetLiveData()) {
                // The three bytes as one word, least significant byte first.
                const uint32_t words[1] = {static_cast<uint32_t>(static_cast<uint8_t>(type)) |
                                           static_cast<uint32_t>(flags) << 8 | static_cast<uint32_t>(status) << 16};
                // Type 65, flags 0x62 and status 5 make 0x00056241. The cast of type to an
                // unsigned byte keeps a negative code from filling the upper bytes with ones.
                node->GetLiveData()->DecodeCtrlWord(words);
            }
        } else {
            RecordConflict(nickname, node->GetTypeCode(), type, kIdConflict);
        }
    }
}

void NetManager::UpdateAllNodeStates()
{
    if (m_registry == nullptr)
        return;
    // UpdateNodeState can delete nodes, so the loop runs over a snapshot and asks the registry
    // again before it touches each pointer.
    for (CDeviceNode* node : m_registry->Snapshot())
        if (m_registry->Contains(node))
            UpdateNodeState(node);
}

// Ends a failed read-up. The previous state, stored when the upload was requested, tells where the
// node goes: from the scan back to state 0, from not active back to not active, where four new
// heartbeats request another upload.
void NetManager::UploadError(CDeviceNode* node, int code)
{
    Log(wxString::Format("Dump error %d", code), node->GetNickname(), 2);
    if (node->GetPrevState() == DEVNODE_COM_SCAN) {
        node->SetState(DEVNODE_COM_UNKNOWN);
        node->SetPrevState(DEVNODE_COM_UNKNOWN);
        node->SetHeartbeatCount(0);
    } else if (node->GetPrevState() == DEVNODE_COM_NOTACTIVE) {
        node->SetPrevState(DEVNODE_COM_UPLOADREQ);
        node->SetState(DEVNODE_COM_NOTACTIVE);
        node->SetHeartbeatCount(0);
    }
    // Comes after the choice above and overrides it: corrupted data sends the node to state 0
    // wherever it came from, and its data counts as demo again.
    if (code == CDeviceNode::kReadUpCorrupted) {
        node->SetState(DEVNODE_COM_UNKNOWN);
        node->SetPrevState(DEVNODE_COM_UNKNOWN);
        node->SetHeartbeatCount(0);
        node->SetDataState(CDeviceNode::kDemo);
        if (node->GetLiveData())
            node->GetLiveData()->SetModifiedAll(true);
        if (m_shell)
            m_shell->GetFeedback().WarnCorruptedData(*node);
    }
    node->SetUploadStep(0);
    node->SetUploadKind(0);
    // The failed result stays on the node for CheckDumpProgress, which frees the upload slot when
    // it sees it.
    node->SetDumpResult(CDeviceNode::kDumpFailed);
    if (m_shell)
        m_shell->GetFeedback().ShowSyncProgress(0);
}

// Makes one pass of the state machine for one node. False means the node was deleted and the
// pointer must not be used again; true covers everything else, including a call with nothing to
// do.
bool NetManager::UpdateNodeState(CDeviceNode* node)
{
    if (node == nullptr || m_shell == nullptr || m_registry == nullptr)
        return true;
    const bool heard = node->HeardWithin(10);
    const int nickname = node->GetNickname();
    auto& feedback = m_shell->GetFeedback();
    // A node entering state 2 starts from a clean dump result, so an earlier failure
    // cannot fail its next upload.
    const auto requestUpload = [node](int from) {
        node->SetPrevState(from);
        node->SetState(DEVNODE_COM_UPLOADREQ);
        node->SetHeartbeatCount(0);
        node->SetUploadKind(sonvia::kUploadFull);
        node->SetDumpResult(0);
    };
    const auto disconnect = [&] {
        node->SetDisconnected();
        // Read after SetDisconnected, so this stores the state that call leaves behind.
        node->SetPrevState(node->GetState());
        feedback.ShowSyncProgress(0);
        Log("The device is DISCONNECT.", nickname, 0);
    };

    // Missed heartbeats: a pass raises the count of a node that sent none in the last second,
    // but only in the states without a row of their own for a silent node (a shaped node in
    // state 0 belongs to the workspace and stays). Every heartbeat clears it, so the count is
    // the passes in a row the node has missed since it was last heard.
    const int state = node->GetState();
    // Both the state and the previous state have to be 0. A node that fell to state 0 out of the
    // scan with the scan as its previous state is therefore neither counted nor removed.
    const bool unknown = state == DEVNODE_COM_UNKNOWN && node->GetPrevState() == DEVNODE_COM_UNKNOWN;
    if ((state == DEVNODE_COM_NOTACTIVE || state == BOOT_SCAN || state == BOOT_NOTACTIVE ||
         (unknown && node->GetShape() == nullptr)) &&
        !node->HeardWithin(kMissedAfterSeconds - 1))
        node->SetMissedHeartbeats(node->GetMissedHeartbeats() + 1);
    if (unknown && node->GetMissedHeartbeats() > kMissedLimit) {
        feedback.ShowSyncProgress(0);
        Log("REMOVE node.", nickname, 1);
        if (m_registry->DeleteNode(nickname, false))
            return false;
    }
    // Heard means within ten seconds here, so a node in the boot scan that has missed four passes
    // gets here while its last heartbeat still counts. A node waiting for its upload is left out,
    // so a gap does not break off its read-up.
    if (state != DEVNODE_COM_UNKNOWN && state != DEVNODE_COM_UPLOADREQ && heard &&
        node->GetMissedHeartbeats() >= kMissedLimit) {
        // Heard, but with a gap: counting starts again from state 0.
        node->SetState(DEVNODE_COM_UNKNOWN);
        node->SetPrevState(DEVNODE_COM_UNKNOWN);
        node->SetHeartbeatCount(0);
        return true;
    }

    switch (state) {
    case DEVNODE_COM_UNKNOWN:
        if (node->GetPrevState() == DEVNODE_COM_UNKNOWN && !heard && node->GetShape() == nullptr) {
            feedback.ShowSyncProgress(0);
            Log("REMOVE node.", nickname, 1);
            if (m_registry->DeleteNode(nickname, false))
                return false;
        }
        return true;
    case DEVNODE_COM_SCAN:
        // Between the two branches lies a node that is heard but has fewer than four heartbeats;
        // it simply waits for the next pass.
        if (heard && node->GetHeartbeatCount() >= 4) {
            requestUpload(DEVNODE_COM_SCAN);
            node->SetDataState(CDeviceNode::kReal);
            if (node->GetLiveData())
                node->GetLiveData()->SetModifiedAll(false);
            Log("change state from DEVNODE_COM_SCAN to DEVNODE_COM_UPLOADREQ.", nickname, 3);
        } else if (!heard) {
            node->SetHeartbeatCount(0);
            node->SetState(DEVNODE_COM_UNKNOWN);
            // The previous state decides whether the node may go. With 0 stored there, a silent
            // node without a shape is removed by a later pass; with the scan stored there, both
            // removal checks pass it over.
            if (node->GetDataState() == CDeviceNode::kReal) {
                node->SetPrevState(DEVNODE_COM_UNKNOWN);
            } else {
                node->SetPrevState(DEVNODE_COM_SCAN);
                Log("change state from DEVNODE_COM_SCAN to DEVNODE_COM_UNKNOWN.", nickname, 3);
            }
        }
        return true;
    case DEVNODE_COM_UPLOADREQ: {
        // A node being read up may stay silent for 25 seconds, against ten in the other states.
        if (node->GetDumpResult() == CDeviceNode::kDumpFailed || !node->HeardWithin(25)) {
            UploadError(node, 1);
            return true;
        }
        // CheckDumpProgress sets this result once all the data is in; until then the node waits
        // here.
        if (node->GetDumpResult() != CDeviceNode::kDumpAllReceived)
            return true;
        const int result = node->CompleteReadUp();
        if (result == CDeviceNode::kReadUpReadAgain) {
            // The node keeps its state and the upload slot; only a second read-up out of
            // range flags it.
            Log("Data out of range: reading the device again.", nickname, 2);
            node->SendDumpRequest();
            return true;
        }
        if (result != CDeviceNode::kReadUpTaken) {
            // The result doubles as the error code, which lets UploadError recognise corrupted
            // data.
            UploadError(node, result);
            return true;
        }
        if (node->GetShape() == nullptr)
            m_registry->AddShapeNode(node);
        // Tells CheckDumpProgress that the data has been taken over, so that it can free the slot
        // for the next node.
        node->SetDumpResult(CDeviceNode::kDumpReadUpDone);
        node->SetConnected();
        node->SetPrevState(DEVNODE_COM_ACTIVE);
        Log("Pending data synchronization complete!", nickname, 0);
        Log("The device is CONNECTED", nickname, 0);
        return true;
    }
    case DEVNODE_COM_NOTACTIVE:
        // A silent node can wait here indefinitely. When it returns it is read up in full, since
        // its settings may have changed in the meantime.
        if (heard && node->GetHeartbeatCount() >= 4) {
            requestUpload(DEVNODE_COM_NOTACTIVE);
            Log("change state from DEVNODE_COM_NOTACTIVE to DEVNODE_COM_UPLOADREQ.", nickname, 3);
        }
        return true;
    case DEVNODE_COM_ACTIVE:
    case BOOT_ACTIVE:
        if (!heard)
            disconnect();
        return true;
    case BOOT_SCAN:
        // A node in its boot loader needs no upload: four heartbeats take it straight to active,
        // and it gets its shape here instead of after a read-up.
        if (heard && node->GetHeartbeatCount() >= 4) {
            node->SetPrevState(BOOT_SCAN);
            node->SetState(BOOT_ACTIVE);
            node->SetDataState(CDeviceNode::kReal);
            if (node->GetLiveData())
                node->GetLiveData()->SetModifiedAll(false);
            node->SetHeartbeatCount(0);
            if (node->GetShape() == nullptr)
                m_registry->AddShapeNode(node);
            Log("change state to BOOT_ACTIVE.", nickname, 3);
        }
        return true;
    case BOOT_NOTACTIVE:
        if (heard && node->GetHeartbeatCount() >= 4) {
            node->SetPrevState(BOOT_NOTACTIVE);
            node->SetState(BOOT_ACTIVE);
            node->SetHeartbeatCount(0);
            Log("change state from BOOT_NOTACTIVE to BOOT_ACTIVE.", nickname, 3);
        }
        return true;
    default:
        return true;
    }
}

// Leaves m_nextUpload where it is. The next search starts at the same node and moves past it,
// unless it is again waiting for an upload.
void NetManager::ReleaseUpload()
{
    m_uploadRunning = false;
    m_uploadingNickname = -1;
}

// Gives the single upload slot to the next node in state 2 and does nothing while an upload runs.
void NetManager::StartNextDump()
{
    if (!m_open || m_uploadRunning || m_registry == nullptr || m_registry->GetNodeCount() == 0)
        return;
    // The registry may have shrunk since the last search.
    if (m_nextUpload >= m_registry->GetNodeCount())
        m_nextUpload = 0;
    CDeviceNode* found = nullptr;
    while (m_nextUpload < m_registry->GetNodeCount()) {
        CDeviceNode* node = m_registry->GetNodeAt(m_nextUpload);
        if (node->GetState() == DEVNODE_COM_UPLOADREQ) {
            found = node;
            break;
        }
        ++m_nextUpload;
    }
    // The search does not wrap around within one call. With five nodes, a start at position 3 and
    // a waiting node at position 1, this call looks at 3 and 4 and resets the position; the next
    // call finds the node.
    if (found == nullptr) {
        m_nextUpload = 0;
        return;
    }
    m_uploadRunning = true;
    m_uploadingNickname = found->GetNickname();
    m_uploadStarted = std::chrono::steady_clock::now();
    found->SetShapeEnabled(false);
    found->StartDump();
    if (m_shell)
        m_shell->GetFeedback().ShowSyncProgress(2);
}

void NetManager::CheckDumpProgress()
{
    if (!m_uploadRunning)
        return;
    CDeviceNode* node = m_registry ? m_registry->FindNode(m_uploadingNickname) : nullptr;
    // The node was deleted during its upload. Only the slot has to be freed; there is no node left
    // to reset.
    if (node == nullptr) {
        ReleaseUpload();
        return;
    }
    auto* feedback = m_shell ? &m_shell->GetFeedback() : nullptr;
    const auto clearUpload = [&] {
        ReleaseUpload();
        node->SetUploadStep(0);
        node->SetUploadKind(0);
        node->SetDumpResult(0);
        if (feedback)
            feedback->ShowSyncProgress(0);
    };
    if (node->GetDumpResult() == CDeviceNode::kDumpFailed) {
        clearUpload();
        if (!node->IsEnabled())
            node->SetShapeEnabled(true);
        return;
    }
    if (feedback)
        feedback->ShowSyncProgress(1);
    // The end of an upload takes more than one call. This one marks the data as received,
    // UpdateNodeState then takes it over and sets kDumpReadUpDone, and a later call here sees that
    // and frees the slot.
    if (node->GetLiveData() && node->GetLiveData()->IsUploadComplete(node->GetUploadKind(), node->GetDumpResult()))
        node->SetDumpResult(CDeviceNode::kDumpAllReceived);
    if (node->GetDumpResult() == CDeviceNode::kDumpReadUpDone) {
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                 m_uploadStarted);
        wxLogDebug("The Requested Upload Setup DUMP took %ldms to execute", static_cast<long>(took.count()));
        node->SetShapeEnabled(true);
        clearUpload();
    }
}

void NetManager::CancelUploadRequests()
{
    if (m_registry == nullptr)
        return;
    for (CDeviceNode* node : m_registry->Snapshot()) {
        if (node->GetState() != DEVNODE_COM_UPLOADREQ)
            continue;
        // The previous state is kept, so a node that came from the scan or from not active is not
        // removed as unknown. Its next heartbeat outside the boot loader starts the scan again.
        node->SetState(DEVNODE_COM_UNKNOWN);
        if (node->GetDumpResult() != 0) {
            node->SetUploadStep(0);
            node->SetUploadKind(0);
            node->SetDumpResult(0);
        }
    }
}

// Entries already reported count as well, so an ID conflict keeps this true until its entry is
// cleared.
bool NetManager::HasConflicts() const
{
    for (const auto& entry : m_conflicts)
        if (entry.kind != 0)
            return true;
    return false;
}

void NetManager::CheckScanErrors(int phase)
{
    // Each entry is reported once; a later tick acts only on entries that are new.
    bool fresh = false;
    for (const auto& entry : m_conflicts)
        fresh = fresh || (entry.kind != 0 && !entry.reported);
    if (!fresh || m_shell == nullptr)
        return;
    // Closed before any node is removed, so the editor cannot be left showing a deleted one.
    m_shell->GetEditorView().CloseEditor();
    Log("Detected some Errors during the scan net.", 0, 2);
    // In the other two phases the entries stay unreported, so a later call in discovery or running
    // still acts on them.
    if (phase != kDiscovery && phase != kRunning)
        return;
    RemoveConflictingNodes();
    m_shell->GetFeedback().ShowCommErrorWarning();
}

void NetManager::RemoveConflictingNodes()
{
    if (!HasConflicts())
        return;
    for (int nickname = 0; nickname < kConflictSlots; ++nickname) {
        NodeConflictEntry& entry = m_conflicts[static_cast<size_t>(nickname)];
        if (entry.kind == 0 || entry.reported)
            continue;
        entry.reported = true;
        if (entry.kind == kTypeConflict) {
            Log("Removed DEVICE with ID/Type conflicts. ", nickname, 0);
            // With the known node gone, the next heartbeat enters the device under the type it
            // reports. Clearing the kind also makes a later conflict new, since RecordConflict
            // then sees a change of kind. If the deletion is refused, the entry stays and counts
            // as reported.
            if (m_registry && m_registry->DeleteNode(nickname, true)) {
                entry.knownType = 0;
                entry.kind = 0;
                entry.count = 0;
            }
        } else if (entry.kind == kIdConflict) {
            // The node stays in the registry; an ID conflict is only logged.
            Log("Detected ID conflict for device. ", nickname, 0);
        }
    }
}

void NetManager::ReleaseRemoteControl()
{
    // Released whatever the on-line flag says: going off line clears it before closing.
    if (!m_rdwr || m_registry == nullptr)
        return;
    for (CDeviceNode* node : m_registry->Snapshot()) {
        if (node->GetState() != DEVNODE_COM_ACTIVE || node->IsBootLoader() || !TakesRemoteControl(node->GetTypeCode()))
            continue;
        // Written through the controller directly, because WriteRegister would turn the release
        // down once the on-line flag is cleared.
        const uint8_t release[1] = {0};
        m_rdwr->WriteRegisters(node->GetNickname(), 0, 0, 9, release);
    }
}

int NetManager::CountNodesInState(int state) const
{
    if (m_registry == nullptr)
        return 0;
    int count = 0;
    for (CDeviceNode* node : m_registry->Snapshot())
        if (node->GetState() == state)
            ++count;
    return count;
}
