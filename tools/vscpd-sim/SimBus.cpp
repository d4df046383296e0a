/*
 * Carries events between the clients of the simulated daemon, with a queue, a filter and a byte
 * count per client, all under one mutex. Send records an event, queues it for the other clients
 * and then runs the send listeners; Inject queues an event without recording it or telling the
 * listeners. Clients collect their events with Take between Attach and Detach. Tests can watch the
 * record of sent events and set faults, which TakeFault hands out by command name.
 */
#include "vscpd-sim/SimBus.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace sonvia {

std::string GuidText(const std::array<uint8_t, 16>& guid)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string text;
    // 32 hex digits and 15 colons.
    text.reserve(47);
    for (size_t i = 0; i < guid.size(); ++i) {
        if (i > 0)
            text += ':';
        text += hex[guid[i] >> 4];
        text += hex[guid[i] & 15];
    }
    return text;
}

std::string SimEvent::Line() const
{
    char fields[64];
    const int n = std::snprintf(fields, sizeof fields, "%u,%u,%u,%lu,%lu,", unsigned{head}, unsigned{vscpClass},
                                unsigned{vscpType}, static_cast<unsigned long>(obid),
                                static_cast<unsigned long>(timestamp));
    std::string line(fields, static_cast<size_t>(n));
    // Room for the 47 characters of the GUID and up to four per data byte, as in ",255".
    line.reserve(line.size() + 48 + data.size() * 4);
    line += GuidText(guid);
    for (uint8_t b : data) {
        line += ',';
        line += std::to_string(b);
    }
    return line;
}

SimEvent SimEvent::From(const VscpEvent& event)
{
    SimEvent e;
    e.head = event.head;
    e.vscpClass = event.vscp_class;
    e.vscpType = event.vscp_type;
    e.obid = event.obid;
    e.timestamp = event.timestamp;
    std::copy(std::begin(event.GUID), std::end(event.GUID), e.guid.begin());
    // Without a data pointer the data stays empty, whatever sizeData says.
    if (event.pdata)
        e.data.assign(event.pdata, event.pdata + event.sizeData);
    return e;
}

// A set mask bit means that the event must match the filter there; a zero mask passes everything.
// With filter class 20 and mask 0xFFFF, class 21 differs in bit 0 and is refused.
bool FilterPasses(const VscpEventFilter& filter, const SimEvent& event)
{
    if (((event.Priority() ^ filter.filter_priority) & filter.mask_priority) != 0)
        return false;
    if (((event.vscpClass ^ filter.filter_class) & filter.mask_class) != 0)
        return false;
    if (((event.vscpType ^ filter.filter_type) & filter.mask_type) != 0)
        return false;
    for (int i = 0; i < 16; ++i)
        if (((event.guid[i] ^ filter.filter_GUID[i]) & filter.mask_GUID[i]) != 0)
            return false;
    return true;
}

// The caller holds m_mutex. A client at its limit loses the new event without an error and keeps
// the older ones: with a limit of 1000 bytes and 950 queued, an event of 60 is dropped, while one
// of 50 still fits.
void SimBus::Deliver(const SimEvent& event, int except)
{
    const size_t cost = event.QueuedBytes();
    for (auto& [id, client] : m_clients) {
        if (id == except || client.queue.size() >= m_limits.queueEvents ||
            client.bytes + cost > m_limits.queueBytes || !FilterPasses(client.filter, event))
            continue;
        client.queue.push_back(event);
        client.bytes += cost;
    }
}

void SimBus::Inject(const SimEvent& event)
{
    std::lock_guard lock(m_mutex);
    Deliver(event, 0);
}

std::vector<SentEvent> SimBus::Sent() const
{
    std::lock_guard lock(m_mutex);
    return {m_sent.begin(), m_sent.end()};
}

bool SimBus::WaitForSent(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    // Waits on the running count, not on the record's size, which stops growing at its limit. On a
    // time-out the result is whether the count is reached by then.
    return m_sentChanged.wait_for(lock, timeout, [&] { return m_sentCount >= count; });
}

void SimBus::ClearSent()
{
    std::lock_guard lock(m_mutex);
    m_sent.clear();
    // Later waits count from here.
    m_sentCount = 0;
}

void SimBus::AddSendListener(SendListener listener)
{
    std::lock_guard lock(m_mutex);
    m_listeners.push_back(std::move(listener));
}

void SimBus::SetFault(const SimFault& fault)
{
    std::lock_guard lock(m_mutex);
    m_faults.push_back(fault);
}

void SimBus::ClearFaults()
{
    std::lock_guard lock(m_mutex);
    m_faults.clear();
}

void SimBus::ClearQueues()
{
    std::lock_guard lock(m_mutex);
    for (auto& [id, client] : m_clients) {
        client.queue.clear();
        // The byte count has to go with the queue, or Deliver would take an empty queue for a full
        // one.
        client.bytes = 0;
    }
}

std::map<int, size_t> SimBus::QueueSizes() const
{
    std::lock_guard lock(m_mutex);
    std::map<int, size_t> sizes;
    for (const auto& [id, client] : m_clients)
        sizes[id] = client.queue.size();
    return sizes;
}

size_t SimBus::Waiting(uint16_t vscpClass) const
{
    std::lock_guard lock(m_mutex);
    size_t n = 0;
    // An event waiting at two clients counts twice.
    for (const auto& [id, client] : m_clients)
        n += static_cast<size_t>(std::count_if(client.queue.begin(), client.queue.end(),
                                               [vscpClass](const SimEvent& e) { return e.vscpClass == vscpClass; }));
    return n;
}

int SimBus::Attach()
{
    std::lock_guard lock(m_mutex);
    // Ids go up and are not given out again, so a late call with an old id can't reach another
    // client's queue.
    const int id = m_nextClient++;
    m_clients[id];
    return id;
}

void SimBus::Detach(int client)
{
    std::lock_guard lock(m_mutex);
    m_clients.erase(client);
}

void SimBus::SetFilter(int client, const FilterHalf& filter)
{
    std::lock_guard lock(m_mutex);
    // Meant for an attached client: an unknown id would gain an entry here that gathers events.
    // The mask and the events already queued stay as they are.
    VscpEventFilter& f = m_clients[client].filter;
    f.filter_priority = filter.priority;
    f.filter_class = filter.vscpClass;
    f.filter_type = filter.vscpType;
    std::ranges::copy(filter.guid, f.filter_GUID);
}

void SimBus::SetMask(int client, const FilterHalf& mask)
{
    std::lock_guard lock(m_mutex);
    VscpEventFilter& f = m_clients[client].filter;
    f.mask_priority = mask.priority;
    f.mask_class = mask.vscpClass;
    f.mask_type = mask.vscpType;
    std::ranges::copy(mask.guid, f.mask_GUID);
}

void SimBus::Send(int client, const SimEvent& event)
{
    SentEvent sent{event, client, std::chrono::steady_clock::now()};
    std::vector<SendListener> listeners;
    {
        std::lock_guard lock(m_mutex);
        ++m_sentCount;
        if (m_limits.sentRecord > 0) {
            if (m_sent.size() == m_limits.sentRecord)
                m_sent.pop_front();
            m_sent.push_back(sent);
        }
        Deliver(event, client);
        // Listeners run on a copy, after the lock is released, because one may call back into the
        // bus: the boot loader's calls Inject, which takes this same mutex. As delivery is done by
        // then, other clients get the request ahead of such a reply.
        listeners = m_listeners;
    }
    m_sentChanged.notify_all();
    for (const auto& listener : listeners)
        listener(sent);
}

size_t SimBus::Pending(int client) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_clients.find(client);
    return it == m_clients.end() ? 0 : it->second.queue.size();
}

std::vector<SimEvent> SimBus::Take(int client, size_t count)
{
    std::lock_guard lock(m_mutex);
    std::vector<SimEvent> taken;
    const auto it = m_clients.find(client);
    if (it == m_clients.end())
        return taken;
    auto& queue = it->second.queue;
    while (taken.size() < count && !queue.empty()) {
        // Subtracted while the event is still whole, since the move below may empty its data.
        it->second.bytes -= queue.front().QueuedBytes();
        taken.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    return taken;
}

void SimBus::ClearQueue(int client)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_clients.find(client);
    if (it != m_clients.end()) {
        it->second.queue.clear();
        it->second.bytes = 0;
    }
}

std::optional<SimFault> SimBus::TakeFault(const std::string& command)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it) {
        // A refused login applies to PASS whatever its command field says; other kinds hit their
        // own command, or any command when the field is empty.
        const bool hits = it->kind == SimFaultKind::RefuseLogin ? command == "PASS"
                                                                : it->command.empty() || it->command == command;
        if (!hits)
            continue;
        SimFault fault = *it;
        // The first match in the order set wins. With times 2 it hits twice and is then removed;
        // with 0 it stays until ClearFaults. The copy above is needed because erasing ends the
        // entry.
        if (it->times > 0 && --it->times == 0)
            m_faults.erase(it);
        return fault;
    }
    return std::nullopt;
}

} // namespace sonvia
