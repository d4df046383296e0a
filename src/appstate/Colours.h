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

// Colour of a node's state indicator; the first matching rule wins.
wxColour GetNodeStateColour(const sonvia::NodeStateFacts& node);
// The same for a node that reports these facts (a node of the registry); read through its
// getters, so this library needs no network code.
template <class Node>
    requires requires(const Node& n) {
        n.GetDataState();
        n.IsBootLoader();
        n.GetState();
        n.IsCorrupted();
    }
wxColour GetNodeStateColour(const Node& node)
{
    return GetNodeStateColour(sonvia::NodeStateFacts{node.GetDataState(), node.IsBootLoader(), node.GetState(),
                                                     node.IsCorrupted()});
}
