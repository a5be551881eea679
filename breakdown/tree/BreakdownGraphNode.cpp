#include "breakdown/tree/BreakdownGraphNode.h"

#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownObject.h"

BreakdownGraphNode* BreakdownGraphNode::NewLeaf(BreakdownNodeArena& arena, BreakdownObject* object) {
    BreakdownGraphNode* node = arena.Make<BreakdownGraphNode>();
    node->label = object->Text();
    node->source = object->Range();
    node->object = object;
    object->SetGraphNode(node);
    return node;
}

BreakdownGraphNode* BreakdownGraphNode::NewEmpty(BreakdownNodeArena& arena) {
    return arena.Make<BreakdownGraphNode>();
}

void BreakdownGraphNode::Attach(BreakdownObject* newObject) {
    if (object)
        object->SetGraphNode(nullptr);
    object = newObject;
    if (object)
        object->SetGraphNode(this);
}

void BreakdownGraphNode::AddChild(BreakdownGraphNode* child) {
    if (!children.empty())
        child->ChainHead()->contourAbove = children.back()->ChainTail();
    children.push_back(child);
}

void BreakdownGraphNode::LinkBelow(BreakdownGraphNode* upper) {
    above = upper;
    contourAbove = upper;
    upper->below = this;
}

void BreakdownGraphNode::LinkAbove(BreakdownGraphNode* lower) {
    below = lower;
    lower->above = this;
    lower->contourAbove = this;
}

BreakdownGraphNode* BreakdownGraphNode::ChainHead() {
    BreakdownGraphNode* node = this;
    while (node->above)
        node = node->above;
    return node;
}

BreakdownGraphNode* BreakdownGraphNode::ChainTail() {
    BreakdownGraphNode* node = this;
    while (node->below)
        node = node->below;
    return node;
}

void BreakdownGraphNode::MakeCarrier(BreakdownGraphNode* attached) {
    kind = CarrierNode;
    owner = attached;
}

void BreakdownGraphNode::RecordOnBus(std::int32_t position) {
    busUsed = true;
    if (position < busTop)
        busTop = position;
    if (position > busBottom)
        busBottom = position;
}
