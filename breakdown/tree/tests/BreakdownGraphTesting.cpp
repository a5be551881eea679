#include "BreakdownGraphTesting.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"

namespace {
void DumpChain(BreakdownGraphNode* start, int depth, const char* marker, std::string& out) {
    bool first = true;
    for (BreakdownGraphNode* n = start->ChainHead(); n; n = n->below) {
        out.append(2 * depth, ' ');
        out += first ? marker : "| ";
        first = false;
        out += "\"" + std::string(n->label.CStr()) + "\" k" + std::to_string(n->kind);
        if (n->hidden)
            out += " hidden";
        if (!n->selectable)
            out += " unselectable";
        if (n->noMinimumWidth)
            out += " narrow";
        if (n->busEnabled)
            out += " bus";
        if (!n->object)
            out += " bare";
        else if (n->object->GraphNode() != n)
            out += " stale";
        out += "\n";
        for (BreakdownGraphNode* c : n->children)
            DumpChain(c, depth + 1, "> ", out);
        if (n->kind == BreakdownGraphNode::CarrierNode && n->owner)
            DumpChain(n->owner, depth + 1, "+ ", out);
    }
}

BreakdownGraphNode* FindIn(BreakdownGraphNode* start, const std::string& label) {
    for (BreakdownGraphNode* n = start->ChainHead(); n; n = n->below) {
        if (label == n->label.CStr())
            return n;
        for (BreakdownGraphNode* c : n->children)
            if (BreakdownGraphNode* found = FindIn(c, label))
                return found;
        if (n->kind == BreakdownGraphNode::CarrierNode && n->owner)
            if (BreakdownGraphNode* found = FindIn(n->owner, label))
                return found;
    }
    return nullptr;
}
} // namespace

std::string DumpGraph(BreakdownGraphNode* root) {
    std::string out;
    if (root)
        DumpChain(root, 0, "", out);
    return out;
}

BuiltGraph::BuiltGraph(const std::string& text) : text(text), arena(new BreakdownNodeArena) {
    BreakdownGraphBuilder builder(*arena);
    BreakdownErrorList errors;
    treeRoot = ParseBreakdown(*arena, this->text.c_str(), &builder, &errors);
    root = builder.Root();
    lastObject = builder.LastObject();
}

BreakdownGraphNode* BuiltGraph::Find(const std::string& label) const {
    return root ? FindIn(root, label) : nullptr;
}
