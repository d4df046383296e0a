#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "net/vscp/VscpEvent.h"

namespace sonvia {

// A VscpEvent that owns its data array: the array goes with the event and is copied with
// it. The functions that fill an event's data (a receive, an event line or event data text
// parse, CopyEventRecord) expect an event without data array; ReleaseData() makes one.
class OwnedEvent : public VscpEvent {
public:
    OwnedEvent() = default;
    // Copies the fields and the data array of an event that someone else owns.
    explicit OwnedEvent(const VscpEvent& event);
    OwnedEvent(const OwnedEvent& other);
    OwnedEvent(OwnedEvent&& other) noexcept;
    OwnedEvent& operator=(const OwnedEvent& other);
    OwnedEvent& operator=(OwnedEvent&& other) noexcept;
    ~OwnedEvent();

    // The data bytes; none without a data array, whatever the data size says.
    std::span<const uint8_t> Data() const;
    std::vector<uint8_t> Bytes() const;
    // A new data array holding a copy of the bytes (of length 0 for none).
    void SetData(std::span<const uint8_t> bytes);
    // No data array and data size 0.
    void ReleaseData();

private:
    void CopyFrom(const VscpEvent& event);
};

} // namespace sonvia
