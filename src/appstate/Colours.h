#pragma once

#include <cstdint>

#include <wx/colour.h>

// Fill colour of a device model by its type code; black for an unknown code.
wxColour GetModelColour(int type);

namespace sonvia {
// What the state indicator of a node depends on.
struct NodeStateFacts {
    int dataState = 0; // 0 real, 1 virtual, 2 demo
    bool bootLoader = false;
    int comState = 0;  // 4 not active, 5 connected, 7 boot loader active, ...
    bool corrupted = false;
};
} // namespace sonvia

// Colour of a node's state indicator; the first matching rule wins. The caller reads the
// facts from its node.
wxColour GetNodeStateColour(const sonvia::NodeStateFacts& node);
