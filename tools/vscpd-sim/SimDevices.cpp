/*
 * Plays a set of devices on the simulated bus. A worker thread scans the device map, builds the
 * heartbeats and measurement events that have fallen due, and injects them; a send listener on the
 * bus takes the other direction, passing each frame a client sends to OnSent and emitting the
 * replies on that client's thread. Both paths share the map under Shared::mutex, put their frames
 * in order with emitOrder and go out through Emit, which can pace them. The emitOrder mutex is
 * taken before the state mutex, never while holding it, and the state mutex is released before
 * anything is emitted.
 */
#include "vscpd-sim/SimDevices.h"

#include <algorithm>
#include <cctype>

#include <wx/object.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"
#include "util/Bits.h"
#include "vscpd-sim/SimBootLoader.h"

namespace sonvia {

namespace {

// The measurement that carries the status word: supply, temperature, overload.
constexpr int kStatusMeasurement = 54;
// The processor's clock: hour, minute, day of the month, month from 0, years since 1900.
constexpr int kClockMeasurement = 58;

// The data class named by the registry row of a type, enabled or not; empty when none.
wxString DataClassOf(int type)
{
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (row.code == type)
            return row.dataClassName;
    }
    return wxString();
}

// The device data of a type, created by the class name of its registry row; null when the
// row has none or the class is no device data.
std::unique_ptr<CDeviceData> CreateData(int type)
{
    const wxString name = DataClassOf(type);
    const wxClassInfo* info = name.empty() ? nullptr : wxClassInfo::FindClass(name);
    // The class check is what makes the static_cast below valid, since CreateObject hands back a
    // plain wxObject pointer.
    if (!info || !info->IsKindOf(wxCLASSINFO(CDeviceData)))
        return nullptr;
    std::unique_ptr<CDeviceData> data(static_cast<CDeviceData*>(info->CreateObject()));
    if (!data)
        return nullptr;
    SimDevices::LoadDeviceDefaults(*data, type);
    return data;
}

} // namespace

SimDevices::SimDevices(SimBus& bus, Options options)
    : m_bus(bus), m_options(std::move(options)), m_shared(std::make_shared<Shared>())
{
    // Without a clock of the caller's, time counts in milliseconds from construction, so the first
    // heartbeats fall due near 0.
    if (!m_options.nowMs) {
        const auto start = std::chrono::steady_clock::now();
        m_options.nowMs = [start] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        };
    }
    m_shared->owner = this;
    m_paceStart = std::chrono::steady_clock::now();
    // What the program sends to the devices: register writes, nickname changes, transfers.
    std::weak_ptr<Shared> weak = m_shared;
    // The bus offers no way to take a listener off, so this one can outlive the object. It
    // therefore holds only a weak pointer, and it gives up when the shared state is gone or its
    // owner has been cleared.
    m_bus.AddSendListener([weak](const SentEvent& sent) {
        const auto shared = weak.lock();
        if (!shared)
            return;
        std::vector<SimEvent> replies;
        std::lock_guard<std::mutex> order(shared->emitOrder);
        std::unique_lock<std::mutex> lock(shared->mutex);
        SimDevices* owner = shared->owner;
        if (!owner)
            return;
        owner->OnSent(sent.event, replies);
        // The state lock goes before the replies are sent, because Emit may sleep for pacing;
        // emitOrder stays held, so the device thread cannot slip a frame in between.
        lock.unlock();
        for (const SimEvent& reply : replies)
            owner->Emit(reply);
    });
    // The boot loader reaches the devices only through these two callbacks: the first tells
    // whether a nickname is present and not silent, the second stores the boot flag that Run puts
    // into the heartbeat. Both lock the state mutex, so they must not be called by a thread that
    // already holds it.
    m_boot = std::make_unique<SimBootLoader>(
        m_bus,
        [weak](int nickname) {
            const auto shared = weak.lock();
            if (!shared)
                return false;
            std::lock_guard<std::mutex> lock(shared->mutex);
            const auto it = shared->devices.find(nickname);
            return it != shared->devices.end() && !it->second.faults.silent;
        },
        [weak](int nickname, bool boot) {
            const auto shared = weak.lock();
            if (!shared)
                return;
            std::lock_guard<std::mutex> lock(shared->mutex);
            if (const auto it = shared->devices.find(nickname); it != shared->devices.end())
                it->second.boot = boot;
        });
    // Started last and in the body, not in the initialiser list: Run uses the pacing members,
    // which are declared after m_thread and would not be constructed yet.
    m_thread = std::thread([this] { Run(); });
}

SimDevices::~SimDevices()
{
    {
        // Setting both under the mutex means Run sees stop at its next loop test and a later SEND
        // finds no owner. The join then waits until a batch already being emitted is out.
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stop = true;
        m_shared->owner = nullptr;
    }
    m_shared->wake.notify_all();
    m_thread.join();
}

void SimDevices::LoadDeviceDefaults(CDeviceData& data, int type)
{
    data.LoadFactoryDefaults(type, false, 0);
    data.ClampValues();
    // Clears the lock byte by a round trip through the packed configuration record: the whole
    // record is packed first, so that the other bytes go back in with the values they had.
    if (!data.IsUnlocked()) {
        constexpr size_t kReadLockByte = 25;
        std::vector<uint8_t> record(CDeviceData::kConfigRecordSize, 0);
        data.PackConfig(record);
        record[kReadLockByte] = 0;
        data.UnpackConfig(record);
    }
}

int64_t SimDevices::Now() const
{
    return m_options.nowMs();
}

bool SimDevices::Add(int nickname, int type, std::string* error)
{
    if (nickname < 1 || nickname > 253) {
        if (error)
            *error = "nickname out of range";
        return false;
    }
    // The data are built before the lock is taken, which keeps the device thread running
    // meanwhile. The check for a used nickname comes after it under the lock, so two simultaneous
    // calls cannot both claim one.
    std::unique_ptr<CDeviceData> data = CreateData(type);
    if (!data) {
        if (error)
            *error = "type " + std::to_string(type) + " has no device data";
        return false;
    }
    // A device reports its own nickname as its device ID.
    data->SetConfigValue23(nickname);
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (m_shared->devices.count(nickname)) {
        if (error)
            *error = "nickname " + std::to_string(nickname) + " in use";
        return false;
    }
    Device& d = m_shared->devices[nickname];
    d.nickname = nickname;
    d.type = type;
    d.data = std::move(data);
    d.measurements = MeasurementTypes(type);
    RecordStatusReadings(d);
    // Due at once: the first heartbeat goes out on the next pass, not a period later.
    d.nextHeartbeat = Now();
    m_shared->wake.notify_all();
    return true;
}

void SimDevices::Remove(int nickname)
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->devices.erase(nickname);
    }
    m_boot->Forget(nickname);
}

void SimDevices::SetFaults(int nickname, const SimDeviceFaults& faults)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (const auto it = m_shared->devices.find(nickname); it != m_shared->devices.end()) {
        it->second.faults = faults;
        // Brings the next heartbeat forward so that the new faults show at once. Otherwise a
        // device that had a 60,000 ms period could keep quiet for up to a minute after the fault
        // was lifted.
        it->second.nextHeartbeat = std::min(it->second.nextHeartbeat, Now());
    }
    m_shared->wake.notify_all();
}

bool SimDevices::ChangeData(int nickname, const std::function<void(CDeviceData&)>& change)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    if (it == m_shared->devices.end())
        return false;
    // Runs under the state mutex, which is not recursive, so the callback must not call back into
    // methods here that lock it, such as IsLive or SetMeasurement.
    change(*it->second.data);
    return true;
}

bool SimDevices::SendControl(int nickname, int channel, int block, int reg, const std::vector<uint8_t>& value)
{
    SimEvent e;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        const auto it = m_shared->devices.find(nickname);
        if (it == m_shared->devices.end())
            return false;
        // Numbers are cut to their low byte. Channel 2, block 3, register 4 with the value 10 hex
        // gives the bytes 00 02 03 04 10.
        std::vector<uint8_t> data{0, static_cast<uint8_t>(channel), static_cast<uint8_t>(block),
                                  static_cast<uint8_t>(reg)};
        data.insert(data.end(), value.begin(), value.end());
        e = Frame(it->second, 30, 25, std::move(data));
    }
    Emit(e);
    return true;
}

bool SimDevices::SetMeasurement(int nickname, int measurementType, const std::vector<uint32_t>& words)
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    if (it == m_shared->devices.end())
        return false;
    if (words.empty())
        it->second.measured.erase(measurementType);
    else
        it->second.measured[measurementType] = words;
    // The status word goes into the device's data right away, live or not; words set for other
    // measurements reach the data when Run next sends them.
    if (measurementType == kStatusMeasurement)
        RecordStatusReadings(it->second);
    return true;
}

void SimDevices::RecordStatusReadings(Device& d)
{
    if (std::find(d.measurements.begin(), d.measurements.end(), kStatusMeasurement) == d.measurements.end())
        return;
    d.data->DecodeMeasurement(kStatusMeasurement, SentWords(d, kStatusMeasurement));
}

std::vector<uint32_t> SimDevices::SentWords(const Device& d, int measurementType, const MeterMoment& at)
{
    const auto set = d.measured.find(measurementType);
    if (set != d.measured.end())
        return set->second;
    // A device posing under another nickname also uses it for its words, so they agree with the
    // GUID that Frame writes.
    return LiveWords(*d.data, d.faults.nickname > 0 ? d.faults.nickname : d.nickname, measurementType, at);
}

bool SimDevices::IsLive(int nickname, int reg) const
{
    // Registers 1, 4 and 5 map to slots 0, 1 and 2. Any other register gives -1, and the slot test
    // below comes first so that -1 never indexes the array.
    const int slot = reg == 1 ? 0 : reg == 4 ? 1 : reg == 5 ? 2 : -1;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    return slot >= 0 && it != m_shared->devices.end() && it->second.live[slot];
}

bool SimDevices::IsLive(int nickname) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    return it != m_shared->devices.end() && (it->second.live[0] || it->second.live[1] || it->second.live[2]);
}

bool SimDevices::IsRemote(int nickname) const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    const auto it = m_shared->devices.find(nickname);
    return it != m_shared->devices.end() && it->second.remote;
}

std::vector<int> SimDevices::Nicknames() const
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    std::vector<int> out;
    for (const auto& [nickname, d] : m_shared->devices)
        out.push_back(nickname);
    return out;
}

std::vector<int> SimDevices::MeasurementTypes(int type)
{
    // What each family decodes: 50 meters, 53 dynamic-EQ meters, 54 the status word,
    // 55 output meters, 56 the analyser, 57 the control flags, 58 the device clock.
    const wxString family = DataClassOf(type);
    if (family == "CRuvoDeviceData")
        return {50, 53, 54, 55, 57};
    if (family == "CLmDeviceData")
        return {50, 53, 55, 56, 57, 58};
    return {50, 53, 54};
}

std::vector<uint32_t> SimDevices::MarkerWords(int nickname, int measurementType)
{
    if (measurementType == kClockMeasurement) {
        // The nickname serves as minutes after midnight: 200 becomes 3:20, and the highest, 253,
        // becomes 4:13.
        const uint32_t minuteOfDay = static_cast<uint32_t>(nickname & 0xFF);
        uint32_t clock = 0;
        clock = PackBits(clock, 0, 5, minuteOfDay / 60);
        clock = PackBits(clock, 5, 6, minuteOfDay % 60);
        clock = PackBits(clock, 11, 6, 1);
        clock = PackBits(clock, 17, 4, 0);
        clock = PackBits(clock, 21, 8, 2026 - 1900);
        return {clock, 0};
    }
    // Type 54 under nickname 5 gives 36000005 hex as word 0.
    return {static_cast<uint32_t>(measurementType) << 24 | static_cast<uint32_t>(nickname & 0xFF), 0xFFFFFFFFu};
}

std::vector<uint32_t> SimDevices::LiveWords(const CDeviceData& data, int nickname, int measurementType,
                                            const MeterMoment& at)
{
    // An empty result means the type is no meter, and the marker words stand in for it.
    std::vector<uint32_t> words = MeterWords(data, nickname, measurementType, at);
    if (!words.empty())
        return words;
    words = MarkerWords(nickname, measurementType);
    if (measurementType == kStatusMeasurement)
        words[1] = 0;
    return words;
}

SimEvent SimDevices::Frame(const Device& d, uint16_t vscpClass, uint16_t vscpType, std::vector<uint8_t> data) const
{
    SimEvent e;
    e.vscpClass = vscpClass;
    e.vscpType = vscpType;
    // The nickname travels in the last GUID byte; the other fifteen stay 0.
    e.guid[15] = static_cast<uint8_t>(d.faults.nickname > 0 ? d.faults.nickname : d.nickname);
    e.data = std::move(data);
    return e;
}

void SimDevices::Emit(const SimEvent& event)
{
    if (m_options.framesPerSecond > 0) {
        // One frame per 1 / rate at most: one bus, one frame at a time.
        std::lock_guard<std::mutex> pace(m_paceMutex);
        const auto now = std::chrono::steady_clock::now();
        // Time the bus spent idle is not saved up. Without this, a quiet second at 1,000 frames
        // per second would let a thousand frames through in one burst.
        if (m_paceStart < now)
            m_paceStart = now;
        std::this_thread::sleep_until(m_paceStart);
        // The next slot counts from this slot, not from the moment of waking, so a slightly late
        // wake does not lower the rate. At 1,000 frames per second the step is 1,000 microseconds.
        // The pace mutex is held through the sleep and the Inject, so threads take their slots one
        // after another.
        m_paceStart += std::chrono::microseconds(1000000 / m_options.framesPerSecond);
        ++m_paced;
        m_bus.Inject(event);
    } else {
        m_bus.Inject(event);
    }
    ++m_frames;
}

void SimDevices::Run()
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    while (!m_shared->stop) {
        const int64_t now = Now();
        std::vector<SimEvent> out;
        for (auto& [nickname, d] : m_shared->devices) {
            // The schedule stands still while a device is silent, so its heartbeat is overdue and
            // goes out as soon as the fault ends.
            if (d.faults.silent)
                continue;
            if (now >= d.nextHeartbeat) {
                const int period = d.faults.heartbeatPeriodMs > 0 ? d.faults.heartbeatPeriodMs : 1000;
                // Counted from now, not from the missed due time: a clock moved on by 5,000 ms
                // yields one heartbeat, not five.
                d.nextHeartbeat = now + period;
                // The vendor index sits in bits 5 to 7. Index 2 gives 40 hex, and 42 with the
                // connected flag; the wrong vendor is the next index, with 7 wrapping to 0.
                uint8_t flags = static_cast<uint8_t>((d.faults.wrongVendor ? (m_options.vendorIndex + 1) & 7
                                                                           : m_options.vendorIndex) << 5);
                if (!d.faults.noConnectedFlag)
                    flags |= 0x02;
                if (d.boot)
                    flags |= 0x01;
                const uint8_t type = static_cast<uint8_t>(d.faults.typeCode >= 0 ? d.faults.typeCode : d.type);
                const uint8_t status = static_cast<uint8_t>(d.data->GetCtrlWord() & 0xFF);
                std::vector<uint8_t> data{type, flags, status};
                if (d.faults.shortEvents)
                    data.resize(2);
                out.push_back(Frame(d, 20, 9, std::move(data)));
            }
            const bool live = d.live[0] || d.live[1] || d.live[2];
            if (live && now >= d.nextMeasure) {
                d.nextMeasure = now + m_options.measurePeriodMs;
                const MeterMoment at{now, d.rounds++, d.faults.overdriven};
                for (int type : d.measurements) {
                    const std::vector<uint32_t> words = SentWords(d, type, at);
                    // The device takes in its own words before they go out, so an upload made
                    // afterwards matches what was sent.
                    d.data->DecodeMeasurement(type, words);
                    std::vector<uint8_t> data;
                    // Words go out low byte first: 36000005 hex becomes 05 00 00 36.
                    for (uint32_t w : words)
                        for (int b = 0; b < 4; ++b)
                            data.push_back(static_cast<uint8_t>(w >> (8 * b)));
                    if (d.faults.shortEvents)
                        data.resize(3);
                    out.push_back(Frame(d, 10, static_cast<uint16_t>(type), std::move(data)));
                }
            }
        }
        if (!out.empty()) {
            // The listener takes emitOrder and then the state mutex; taking emitOrder here with
            // the state mutex held would invite a deadlock. Devices may come and go while it is
            // released, which is why the frames were copied out and the next pass scans the map
            // afresh.
            lock.unlock();
            {
                std::lock_guard<std::mutex> order(m_shared->emitOrder);
                for (const SimEvent& e : out)
                    Emit(e);
            }
            lock.lock();
            continue;
        }
        // Reached only when nothing was due. A pass may have read the clock just before a manual
        // clock moved, so one more idle pass alone proves nothing, while the second must have
        // started after the move.
        ++m_idlePasses;
        // Moving a manual clock wakes nobody, so the wait is kept to 2 ms; a notify for a new
        // device, a changed fault or the stop ends it sooner.
        m_shared->wake.wait_for(lock, std::chrono::milliseconds(2));
    }
}

std::vector<int> SimDevices::ParseDeviceList(const std::string& list, std::string* error)
{
    DeviceTypeTable table;
    table.LoadRegistry();
    std::vector<int> types;
    const auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return std::vector<int>{};
    };
    size_t begin = 0;
    // Equality is allowed so that an empty list or a trailing comma still produces an empty item,
    // which is then refused.
    while (begin <= list.size()) {
        size_t end = list.find(',', begin);
        if (end == std::string::npos)
            end = list.size();
        std::string item = list.substr(begin, end - begin);
        begin = end + 1;
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())))
            item.pop_back();
        while (!item.empty() && std::isspace(static_cast<unsigned char>(item.front())))
            item.erase(0, 1);
        if (item.empty())
            return fail("empty item in the device list");
        int count = 1;
        const size_t x = item.find_last_of("xX");
        // Only an x with something before it and one to three digits after it counts as a
        // multiplier, so "12x3" is three of type 12, while an x elsewhere in a model name stays
        // part of the name. The digit limit also keeps stoi in range.
        if (x != std::string::npos && x + 1 < item.size() && x > 0 &&
            item.find_first_not_of("0123456789", x + 1) == std::string::npos && item.size() - x - 1 <= 3) {
            count = std::stoi(item.substr(x + 1));
            item.erase(x);
            while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())))
                item.pop_back();
        }
        int type = -1;
        // Up to three digits are read as a type code; anything else, longer numbers included, is
        // looked up as a model name.
        if (!item.empty() && item.size() <= 3 && item.find_first_not_of("0123456789") == std::string::npos)
            type = std::stoi(item);
        else
            type = table.FindTypeByName(wxString::FromUTF8(item));
        // Builds one device's data and throws it away, to refuse here a type that Add would refuse
        // later.
        if (type < 0 || !CreateData(type))
            return fail("no simulated device of type " + item);
        // The total stays within the 253 nicknames Add accepts, and a count of 0, as in "12x0", is
        // an error.
        if (count < 1 || types.size() + static_cast<size_t>(count) > 253)
            return fail("device count out of range in " + item);
        types.insert(types.end(), static_cast<size_t>(count), type);
        if (end == list.size())
            break;
    }
    return types;
}

} // namespace sonvia
