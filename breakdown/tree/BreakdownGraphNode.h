#pragma once
// One drawn item of a breakdown graph. Nodes are made by the graph builder in
// the parse's node arena and die with it; every pointer between them stays
// valid until the arena is reset. Layout fields are filled by the viewport.
#include "breakdown/BreakdownToken.h"
#include "editors/ColorRun.h"
#include "foundation/StringPL.h"

#include <cstdint>
#include <vector>

class BreakdownNodeArena;
class BreakdownObject;

struct BreakdownGraphNode {
    enum Kind : std::uint32_t {
        PlainNode = 0,
        IndexedPhraseNode = 1,
        // owner holds the attached side subtree (may be null).
        CarrierNode = 2,
        // The node's line runs on to its owner's left edge.
        ExtendingNode = 3,
        RelationNode = 4,
        IndexJunctionNode = 7,
        WhoseJunctionNode = 8,
    };

    // Vertical chain.
    BreakdownGraphNode* above = nullptr;
    BreakdownGraphNode* below = nullptr;
    // The node whose subtree this one keeps clear of vertically.
    BreakdownGraphNode* contourAbove = nullptr;
    // Kind 2: the attached subtree, never changed by the layout. Otherwise the
    // owner that the layout assigns.
    BreakdownGraphNode* owner = nullptr;
    std::vector<BreakdownGraphNode*> children;

    std::uint32_t boxWidth = 0;
    std::uint32_t boxHeight = 0;
    std::uint32_t extent = 0;
    std::int32_t y = 0;
    std::int32_t x = 0;
    std::int32_t childShift = 0;
    std::int32_t bottom = 0;
    std::int32_t top = 0;
    bool placed = false;
    std::uint32_t kind = PlainNode;
    bool hidden = false;
    bool selectable = true;
    bool noMinimumWidth = false;
    BreakdownGraphNode* indexCloser = nullptr;
    bool busEnabled = false;
    bool busUsed = false;
    std::int32_t busTop = 2147483647;
    std::int32_t busBottom = -2147483647 - 1;
    StringPL label;
    BreakdownRange source{0, 0};
    BreakdownObject* object = nullptr;
    std::vector<ColorRun> runs;

    // A node showing the object: its text, range and the object, whose graph
    // node becomes the new node.
    static BreakdownGraphNode* NewLeaf(BreakdownNodeArena& arena, BreakdownObject* object);
    static BreakdownGraphNode* NewEmpty(BreakdownNodeArena& arena);

    // Moves the node to the object: the previous object forgets the node.
    void Attach(BreakdownObject* newObject);
    // Appends child; its chain keeps clear of the previous child's chain.
    void AddChild(BreakdownGraphNode* child);
    // This node goes directly below upper.
    void LinkBelow(BreakdownGraphNode* upper);
    // lower goes directly below this node.
    void LinkAbove(BreakdownGraphNode* lower);
    BreakdownGraphNode* ChainHead();
    BreakdownGraphNode* ChainTail();
    void MakeCarrier(BreakdownGraphNode* attached);
    // Widens the bus span to include position and marks the bus used.
    void RecordOnBus(std::int32_t position);
};
