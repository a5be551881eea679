#pragma once
// Building breakdown graphs from expressions and dumping them as text.
#include "breakdown/tree/BreakdownGraphNode.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownObject.h"

#include <memory>
#include <string>

// One node a line, indented by two blanks a level: "> " a child, "+ " the
// attached subtree of a carrier, "| " the next node of a vertical chain. Then
// the label in quotes, the kind ("k3"), and the flags: hidden, unselectable,
// narrow (no minimum width), bus (enabled), bare (no object), stale (the
// object does not point back at the node).
std::string DumpGraph(BreakdownGraphNode* root);

class BuiltGraph {
public:
    explicit BuiltGraph(const std::string& text);
    BreakdownGraphNode* Root() const { return root; }
    BreakdownObject* LastObject() const { return lastObject; }
    BreakdownObject* TreeRoot() const { return treeRoot; }
    // The first node in depth-first order whose label is that label.
    BreakdownGraphNode* Find(const std::string& label) const;

private:
    std::string text;
    std::unique_ptr<BreakdownNodeArena> arena;
    BreakdownGraphNode* root = nullptr;
    BreakdownObject* lastObject = nullptr;
    BreakdownObject* treeRoot = nullptr;
};
