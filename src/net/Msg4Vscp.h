#pragma once

#include <array>
#include <cstdint>

#include <wx/object.h>

// One parameter change of the array editor: page high byte (channel), page low byte
// (block), register, byte count n (1 to 4), n value bytes most significant first, the rest 0.
struct ParameterMessage {
    std::array<uint8_t, 8> bytes{};

    // A count outside 1 to 4 is taken as the nearest of them.
    static ParameterMessage Make(int page, int reg, int count, int32_t value);
};

// Carries a ParameterMessage as the client object of a panel notification; the handler
// that takes it copies the bytes out and deletes it.
class Msg4Vscp : public wxObject {
public:
    Msg4Vscp() = default;
    explicit Msg4Vscp(const ParameterMessage& message) : m_message(message) {}

    ParameterMessage m_message;

    wxDECLARE_DYNAMIC_CLASS(Msg4Vscp);
};
