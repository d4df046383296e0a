/*
 * Runs four inputs through the free function and through one table object and expects the same
 * known CRC from both.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "util/Crc16.h"

using sonvia::Crc16CcittFalse;
using sonvia::Crc16Table;

// The check values of CRC-16/CCITT-FALSE, by the table and bit by bit alike.
TEST(Crc16, CheckValues)
{
    constexpr std::string_view digits = "123456789";
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t crc;
    };
    // The empty input leaves the algorithm's initial value, 0xFFFF.
    const std::vector<Case> cases = {
        {{digits.begin(), digits.end()}, 0x29B1},
        {std::vector<uint8_t>(512, 0x00), 0x1634},
        {std::vector<uint8_t>(512, 0xFF), 0x6995},
        {{}, 0xFFFF},
    };
    // No build call comes before the first Compute; the later cases reuse the same object.
    Crc16Table unbuilt;
    for (const auto& c : cases) {
        EXPECT_EQ(Crc16CcittFalse(c.bytes), c.crc) << c.bytes.size();
        EXPECT_EQ(unbuilt.Compute(c.bytes), c.crc) << c.bytes.size();
    }
}
