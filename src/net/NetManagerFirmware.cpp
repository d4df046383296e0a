/*
 * Starts a firmware update on an eligible node and disposes of the update controller, at once when
 * it is idle and otherwise by way of a retired list.
 */
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetManager.h"

bool NetManager::StartFirmwareUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2)
{
    const CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    // BOOT_ACTIVE is accepted separately because IsWritable turns down a node in its boot loader.
    if (!m_update || !node || !(IsWritable(nickname) || node->GetState() == BOOT_ACTIVE))
        return false;
    m_update->StartUpdate(nickname, image1, image2);
    return true;
}

void NetManager::DeleteUpdateThread()
{
    if (!m_update)
        return;
    if (!m_update->IsHandlingEvent()) {
        m_update.reset();
        return;
    }
    // The controller is inside its event handling: it is retired now and deleted once
    // that has returned.
    m_update->Retire([this] { CallAfter(&NetManager::DeleteRetiredUpdates); });
    // The move empties m_update, so the manager has no update controller from here on, although
    // the object still lives.
    m_retiredUpdates.push_back(std::move(m_update));
}

void NetManager::DeleteRetiredUpdates()
{
    std::erase_if(m_retiredUpdates, [](const auto& controller) { return !controller->IsHandlingEvent(); });
}
