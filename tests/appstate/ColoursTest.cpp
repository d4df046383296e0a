/*
 * Checks two colour lookups against fixed tables, one keyed by a model type number and one by a
 * set of node state facts. Each test walks its table with EXPECT_EQ, so one wrong row does not
 * hide the next, and the failing row's type or text is printed.
 */
#include <gtest/gtest.h>

#include "appstate/Colours.h"

TEST(ModelColour, Table)
{
    struct Case {
        int type;
        wxColour colour;
    };
    // Neighbouring numbers can differ in colour, as 10 and 11 do, and the last four rows, -1 and
    // 511 among them, expect black.
    const Case cases[] = {
        {0, {230, 230, 230}},  {3, {230, 230, 230}},  {5, {230, 230, 230}},  {6, {50, 50, 50}},
        {7, {50, 50, 50}},     {9, {50, 50, 50}},     {10, {0, 100, 0}},     {11, {10, 255, 10}},
        {33, {10, 255, 10}},   {41, {10, 255, 10}},   {56, {10, 255, 10}},   {32, {240, 180, 10}},
        {40, {240, 180, 10}},  {37, {10, 235, 250}},  {43, {10, 235, 250}},  {45, {240, 100, 0}},
        {64, {0, 0, 180}},     {65, {0, 0, 180}},     {66, {250, 0, 0}},     {72, {250, 0, 0}},
        {260, {0, 0, 100}},    {12, {0, 0, 0}},       {44, {0, 0, 0}},       {-1, {0, 0, 0}},
        {511, {0, 0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetModelColour(c.type), c.colour) << c.type;
}

TEST(NodeStateColour, FirstMatchingRuleWins)
{
    const wxColour white(255, 255, 255), blue(0, 0, 255), red(255, 0, 0), yellow(255, 255, 0), green(0, 255, 0);
    struct Case {
        const char* what;
        sonvia::NodeStateFacts node;
        wxColour colour;
    };
    // The first row shares its boot flag and its 7 with the active boot loader row, yet white must
    // win over blue.
    const Case cases[] = {
        {"demo node in boot", {2, true, 7, true}, white},
        {"virtual node", {1, false, 5, false}, white},
        {"boot loader, active", {0, true, 7, false}, blue},
        {"boot loader, connected", {0, true, 5, true}, blue},
        {"boot loader, scanning", {0, true, 1, false}, red},
        {"connected, corrupted data", {0, false, 5, true}, yellow},
        {"connected", {0, false, 5, false}, green},
        {"not active", {0, false, 4, false}, red},
        {"any other state", {0, false, 2, false}, yellow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNodeStateColour(c.node), c.colour) << c.what;
}
