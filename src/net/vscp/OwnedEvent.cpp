#include "net/vscp/OwnedEvent.h"

#include <algorithm>
#include <utility>

namespace sonvia {

OwnedEvent::OwnedEvent(const VscpEvent& event)
{
    CopyFrom(event);
}

OwnedEvent::OwnedEvent(const OwnedEvent& other) : VscpEvent()
{
    CopyFrom(other);
}

OwnedEvent::OwnedEvent(OwnedEvent&& other) noexcept : VscpEvent(other)
{
    other.pdata = nullptr;
    other.sizeData = 0;
}

OwnedEvent& OwnedEvent::operator=(const OwnedEvent& other)
{
    if (this != &other) {
        OwnedEvent copy(other);
        *this = std::move(copy);
    }
    return *this;
}

OwnedEvent& OwnedEvent::operator=(OwnedEvent&& other) noexcept
{
    if (this != &other) {
        delete[] pdata;
        static_cast<VscpEvent&>(*this) = other;
        other.pdata = nullptr;
        other.sizeData = 0;
    }
    return *this;
}

OwnedEvent::~OwnedEvent()
{
    delete[] pdata;
}

std::span<const uint8_t> OwnedEvent::Data() const
{
    if (!pdata)
        return {};
    return {pdata, sizeData};
}

std::vector<uint8_t> OwnedEvent::Bytes() const
{
    const auto data = Data();
    return {data.begin(), data.end()};
}

void OwnedEvent::SetData(std::span<const uint8_t> bytes)
{
    const auto size = static_cast<uint16_t>(std::min<size_t>(bytes.size(), UINT16_MAX));
    auto* data = new uint8_t[size];
    std::copy_n(bytes.begin(), size, data);
    delete[] pdata;
    pdata = data;
    sizeData = size;
}

void OwnedEvent::ReleaseData()
{
    delete[] pdata;
    pdata = nullptr;
    sizeData = 0;
}

void OwnedEvent::CopyFrom(const VscpEvent& event)
{
    static_cast<VscpEvent&>(*this) = event;
    pdata = nullptr;
    if (event.pdata) {
        pdata = new uint8_t[event.sizeData];
        std::copy_n(event.pdata, event.sizeData, pdata);
    }
}

} // namespace sonvia
