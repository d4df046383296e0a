/*
 * Maps device type codes and node states to fixed display colours. Both functions work from their
 * arguments alone and hold no state.
 */
#include "appstate/Colours.h"

wxColour GetModelColour(int type)
{
    switch (type) {
    case 0: case 1: case 2: case 3: case 4: case 5:
        return wxColour(230, 230, 230);
    case 6: case 7: case 8: case 9:
        return wxColour(50, 50, 50);
    case 10:
        return wxColour(0, 100, 0);
    case 11: case 33: case 35: case 36: case 38: case 39: case 41: case 56:
        return wxColour(10, 255, 10);
    case 32: case 34: case 40:
        return wxColour(240, 180, 10);
    case 37: case 42: case 43:
        return wxColour(10, 235, 250);
    case 45:
        return wxColour(240, 100, 0);
    case 64: case 65:
        return wxColour(0, 0, 180);
    case 66: case 70: case 71: case 72:
        return wxColour(250, 0, 0);
    case 260:
        return wxColour(0, 0, 100);
    default:
        return wxColour(0, 0, 0);
    }
}

// The order of the tests is the priority. A node with dataState 0, no boot loader, corrupted set
// and comState 5 comes out yellow, because the corrupted test returns before the green one is
// reached.
wxColour GetNodeStateColour(const sonvia::NodeStateFacts& node)
{
    const wxColour white(255, 255, 255), blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0), green(0, 255, 0);
    if (node.dataState == 1 || node.dataState == 2)
        return white;
    // Decides alone for a boot loader node, so the corrupted flag has no effect on it: comState 7
    // gives blue, 4 gives red.
    if (node.bootLoader)
        return node.comState == 5 || node.comState == 7 ? blue : red;
    if (node.corrupted)
        return yellow;
    if (node.comState == 5)
        return green;
    if (node.comState == 4)
        return red;
    return yellow;
}
