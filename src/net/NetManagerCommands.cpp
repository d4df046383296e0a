/*
 * Sends the writes that go out to devices: register values, preset recalls and stores, names,
 * passwords and setups. Each path checks the node first, then hands the data to the read-write
 * controller for registers or to the dump controller for bulk transfers; a node that fails the
 * check is passed over without a log line. Parameters, recalls and stores are then repeated for
 * the group-link peers, where each peer has to pass the check on its own.
 */
#include <array>

#include <wx/intl.h>

#include "devices/CDeviceData.h"
#include "devices/GroupLink.h"
#include "model/BlockIo.h"
#include "net/BulkTransfer.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetManager.h"
#include "net/NetServices.h"

namespace {

// The value's n bytes, most significant first; higher bits are dropped.
std::array<uint8_t, 4> ValueBytes(int32_t value, int bytes)
{
    // Callers must keep bytes within 1 to 4, the size of this array. The shift works on the
    // unsigned value, so a negative number keeps its bit pattern: 300 in two bytes gives 0x01
    // 0x2C, and -2 gives 0xFF 0xFE. Unused places stay zero.
    std::array<uint8_t, 4> data{};
    for (int i = 0; i < bytes; ++i)
        data[static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * (bytes - 1 - i)));
    return data;
}

} // namespace

bool NetManager::CanTransfer(int nickname) const
{
    return m_dump && IsReachable(m_registry ? m_registry->FindNode(nickname) : nullptr);
}

std::vector<CDeviceNode*> NetManager::GroupLinkPeers(int nickname) const
{
    std::vector<CDeviceNode*> peers;
    CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    // An unknown nickname, a missing shell and a disabled group link all give the same empty list,
    // so callers can loop over the result without asking first.
    if (node == nullptr || m_shell == nullptr || !m_shell->GetGroupLink())
        return peers;
    for (CDeviceNode* other : m_registry->Snapshot())
        if (other != node && sonvia::IsGroupLinkPeer(node, other, true))
            peers.push_back(other);
    return peers;
}

void NetManager::SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool propagate)
{
    // An unknown node ends the call for the peers as well. A known node that is merely not
    // writable does not: its own write is skipped below and the peers still get the change.
    if (bytes < 1 || bytes > 4 || m_registry == nullptr || m_registry->FindNode(nickname) == nullptr)
        return;
    // The page number carries two bytes: 0x0102 is sent as high 1 and low 2, and bits above the
    // lower sixteen are dropped.
    const int pageHigh = (page >> 8) & 0xFF;
    const int pageLow = page & 0xFF;
    const auto data = ValueBytes(value, bytes);
    const std::span<const uint8_t> valueBytes(data.data(), static_cast<size_t>(bytes));
    if (m_rdwr && IsWritable(nickname))
        m_rdwr->WriteRegisters(nickname, pageHigh, pageLow, reg, valueBytes);
    if (!propagate)
        return;
    const std::vector<CDeviceNode*> peers = GroupLinkPeers(nickname);
    if (peers.empty())
        return;
    // The peers take the change as if their device had reported it.
    sonvia::RegisterMessage change;
    // The value follows the three address bytes. Page 0x0102, register 5 and value 300 in two
    // bytes fill data[1] to data[5] with 1, 2, 5, 1, 44.
    change.data[1] = static_cast<uint8_t>(pageHigh);
    change.data[2] = static_cast<uint8_t>(pageLow);
    change.data[3] = static_cast<uint8_t>(reg);
    std::copy(valueBytes.begin(), valueBytes.end(), change.data + 4);
    for (CDeviceNode* peer : peers) {
        // A write waits for its worker without handling events: the registry stays as it was.
        if (!m_registry->Contains(peer))
            continue;
        // The peer's local data and an open editor take the change even when the peer's device
        // cannot be written; only the send at the end of the loop depends on IsWritable.
        if (CDeviceData* peerData = peer->GetLiveData())
            peerData->DispatchMessage(change, peer->GetNickname(), *m_shell);
        if (m_shell->GetEditedNode() == peer) {
            m_shell->GetEditorView().RefreshCaption();
            m_shell->GetEditorView().UpdatePages(peer->GetNickname(), pageHigh, pageLow, reg);
        }
        if (m_rdwr && IsWritable(peer->GetNickname()))
            m_rdwr->WriteRegisters(peer->GetNickname(), pageHigh, pageLow, reg, valueBytes);
    }
}

void NetManager::WriteParameter(int nickname, int pageHigh, int pageLow, int reg, int32_t value, int bytes)
{
    // Unlike SendParameter, this reaches the one node only and leaves the group-link peers alone.
    if (!m_rdwr || !IsWritable(nickname) || bytes < 1 || bytes > 4)
        return;
    const auto data = ValueBytes(value, bytes);
    m_rdwr->WriteRegisters(nickname, pageHigh & 0xFF, pageLow & 0xFF, reg,
                           std::span<const uint8_t>(data.data(), static_cast<size_t>(bytes)));
}

void NetManager::WriteRegister(int nickname, int reg, uint8_t value)
{
    if (!m_rdwr || !IsWritable(nickname))
        return;
    const uint8_t data[1] = {value};
    m_rdwr->WriteRegisters(nickname, 0, 0, reg, data);
}

void NetManager::SendCommand6(int nickname)
{
    WriteRegister(nickname, 6, 255);
}

bool NetManager::SendResetCommand(int nickname)
{
    if (!m_rdwr || !IsWritable(nickname))
        return false;
    // Goes to the controller directly because WriteRegister returns nothing, and the caller needs
    // to know whether the device answered.
    const uint8_t data[1] = {255};
    return m_rdwr->WriteRegisters(nickname, 0, 0, 10, data);
}

bool NetManager::RecallPreset(int nickname, int preset, int replySize)
{
    if (m_registry == nullptr || m_registry->FindNode(nickname) == nullptr)
        return false;
    bool done = false;
    if (m_dump && IsWritable(nickname))
        done = m_dump->RecallPreset(nickname, preset, replySize);
    // The peers are tried even when the node itself was not writable or its recall failed.
    for (CDeviceNode* peer : GroupLinkPeers(nickname))
        if (m_registry->Contains(peer) && m_dump && IsWritable(peer->GetNickname()))
            m_dump->RecallPreset(peer->GetNickname(), preset, replySize);
    return done;
}

bool NetManager::StorePreset(int nickname, int preset, std::span<const uint8_t, 12> name)
{
    if (m_registry == nullptr || m_registry->FindNode(nickname) == nullptr)
        return false;
    // The dump controller takes the packed words, while a peer's local data below takes the twelve
    // bytes as they came in.
    const auto words = sonvia::PackNameWords(name);
    bool done = false;
    if (m_dump && IsWritable(nickname))
        done = m_dump->StorePreset(nickname, preset, words);
    for (CDeviceNode* peer : GroupLinkPeers(nickname)) {
        // A peer that fails this check is left out entirely, so its local data does not get the
        // new name either. SendParameter differs here: it updates the local data regardless.
        if (!m_registry->Contains(peer) || !m_dump || !IsWritable(peer->GetNickname()))
            continue;
        m_dump->StorePreset(peer->GetNickname(), preset, words);
        if (CDeviceData* peerData = peer->GetLiveData())
            peerData->StorePreset(peer->GetNickname(), preset, name);
    }
    return done;
}

void NetManager::SendDeviceName(int nickname, std::span<const uint8_t, 12> name)
{
    if (CanTransfer(nickname))
        m_dump->WriteDeviceName(nickname, name);
}

void NetManager::SendPassword(int nickname, std::span<const uint8_t, 12> password)
{
    if (CanTransfer(nickname))
        m_dump->WritePassword(nickname, password);
}

void NetManager::DownloadConfig(int nickname, std::span<const uint8_t> record)
{
    if (CanTransfer(nickname))
        m_dump->DownloadConfig(nickname, record);
}

void NetManager::DownloadSingleSetup(int nickname, std::span<const uint8_t> record, std::span<const uint8_t> image,
                                     int imageSize)
{
    if (!CanTransfer(nickname))
        return;
    Log(wxGetTranslation("Start download Single Setup."), nickname, 3);
    // The configuration record goes first and the preset image follows after a pause of 200 ms.
    m_dump->DownloadConfig(nickname, record);
    Pause(200);
    m_dump->DownloadCurrentPreset(nickname, image, imageSize);
}

void NetManager::DownloadSetupImage(int nickname, std::span<const uint8_t> image, int imageSize)
{
    if (CanTransfer(nickname))
        m_dump->DownloadCurrentPreset(nickname, image, imageSize);
}
