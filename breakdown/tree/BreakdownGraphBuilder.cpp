#include "breakdown/tree/BreakdownGraphBuilder.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownObject.h"

namespace {
bool IsRefusedAsTooDeep(const BreakdownObject* object) {
    for (const BreakdownError* error : object->Errors())
        if (error->message.CompareNoCase(BreakdownTreeTooDeep) == 0)
            return true;
    return false;
}

void AppendLabel(BreakdownGraphNode* node, const StringPL& addition) {
    node->label.Append(" ");
    node->label.Append(addition.CStr());
}
} // namespace

BreakdownGraphBuilder::BreakdownGraphBuilder(BreakdownNodeArena& arena)
    : arena(arena), stack(stackBuffer, stackBuffer + sizeof stackBuffer, sizeof(BreakdownGraphNode*)) {}

BreakdownGraphNode* BreakdownGraphBuilder::Root() const {
    return stack.Count() ? At(0) : nullptr;
}

BreakdownGraphNode*& BreakdownGraphBuilder::At(std::size_t depth) const {
    Require(depth + 1);
    return *static_cast<BreakdownGraphNode**>(stack.Below(depth));
}

void BreakdownGraphBuilder::Require(std::size_t entries) const {
    if (stack.Count() < entries)
        throw BreakdownGraphStackShort();
}

void BreakdownGraphBuilder::Push(BreakdownGraphNode* node) {
    *static_cast<BreakdownGraphNode**>(stack.Push()) = node;
}

void BreakdownGraphBuilder::Begin() {
    stack.Clear();
}

void BreakdownGraphBuilder::Leaf(BreakdownObject* object) {
    Push(BreakdownGraphNode::NewLeaf(arena, object));
    lastObject = object;
}

void BreakdownGraphBuilder::Phrase(BreakdownPhrase* object) {
    Leaf(object);
}
void BreakdownGraphBuilder::Integer(BreakdownInteger* object) {
    Leaf(object);
}
void BreakdownGraphBuilder::String(BreakdownString* object) {
    Leaf(object);
}
void BreakdownGraphBuilder::ErrorExpression(BreakdownErrorExpression* object) {
    Leaf(object);
}
void BreakdownGraphBuilder::Keyword(BreakdownKeyword* object) {
    Leaf(object);
}

void BreakdownGraphBuilder::It(BreakdownIt* object) {
    Leaf(object);
    At(0)->kind = BreakdownGraphNode::ExtendingNode;
}

void BreakdownGraphBuilder::IndexedPhrase() {
    Require(2);
    BreakdownGraphNode* phrase = At(1);
    BreakdownGraphNode* index = At(0);
    if (!index->object || index->object->IsParenthesised()) {
        BreakdownGraphNode* opener = BreakdownGraphNode::NewEmpty(arena);
        BreakdownGraphNode* closer = BreakdownGraphNode::NewEmpty(arena);
        BreakdownGraphNode* junction = BreakdownGraphNode::NewEmpty(arena);
        opener->label = "(";
        closer->label = ")";
        junction->kind = BreakdownGraphNode::IndexJunctionNode;
        opener->noMinimumWidth = closer->noMinimumWidth = true;
        opener->selectable = closer->selectable = junction->selectable = false;
        junction->LinkAbove(index->ChainHead());
        junction->AddChild(closer);
        opener->AddChild(junction);
        phrase->AddChild(opener);
        phrase->kind = BreakdownGraphNode::IndexedPhraseNode;
        phrase->indexCloser = closer;
    } else {
        AppendLabel(phrase, index->label);
    }
    stack.Pop();
}

void BreakdownGraphBuilder::NumberOf(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* phrase = At(2);
    AppendLabel(phrase, At(1)->label);
    phrase->AddChild(At(0));
    phrase->Attach(object);
    stack.PopN(2);
    lastObject = object;
}

void BreakdownGraphBuilder::PropertyOf(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* phrase = At(2);
    BreakdownGraphNode* of = At(1);
    of->AddChild(At(0));
    of->selectable = false;
    of->noMinimumWidth = true;
    StringPL label(" ");
    label.Append(of->label.CStr());
    of->label = label;
    BreakdownGraphNode* carrier = BreakdownGraphNode::NewEmpty(arena);
    carrier->AddChild(phrase);
    carrier->MakeCarrier(of);
    carrier->hidden = true;
    phrase->Attach(object);
    if (phrase->kind == BreakdownGraphNode::IndexedPhraseNode)
        phrase->indexCloser->kind = BreakdownGraphNode::ExtendingNode;
    else if (phrase->children.empty() && !phrase->above && !phrase->below)
        phrase->kind = BreakdownGraphNode::ExtendingNode;
    of->busEnabled = true;
    stack.PopN(2);
    At(0) = carrier;
    lastObject = object;
}

void BreakdownGraphBuilder::PropertyWithoutOperand(BreakdownObject* object) {
    At(0)->Attach(object);
    lastObject = object;
}

void BreakdownGraphBuilder::WhoseStart() {
    Require(3);
    BreakdownGraphNode* third = At(2);
    At(2) = At(1);
    At(1) = At(0);
    At(0) = third;
}

void BreakdownGraphBuilder::Whose(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* whose = At(2);
    BreakdownGraphNode* target = At(0);
    whose->AddChild(At(1));
    BreakdownGraphNode* anchor;
    BreakdownGraphNode* junction = nullptr;
    if (!target->below) {
        junction = BreakdownGraphNode::NewEmpty(arena);
        junction->AddChild(target);
        junction->kind = BreakdownGraphNode::WhoseJunctionNode;
        junction->selectable = false;
        anchor = junction;
    } else {
        anchor = target->ChainTail();
    }
    anchor->LinkAbove(whose);
    whose->MakeCarrier(nullptr);
    whose->Attach(object);
    stack.PopN(3);
    Push(junction ? junction : target);
    lastObject = object;
}

void BreakdownGraphBuilder::Prefix(BreakdownObject* object) {
    Require(2);
    BreakdownGraphNode* keyword = At(1);
    keyword->AddChild(At(0));
    keyword->Attach(object);
    stack.Pop();
    lastObject = object;
}

void BreakdownGraphBuilder::Exists(BreakdownObject* object) {
    Prefix(object);
}
void BreakdownGraphBuilder::NotExists(BreakdownObject* object) {
    Prefix(object);
}
void BreakdownGraphBuilder::Not(BreakdownObject* object) {
    Prefix(object);
}
void BreakdownGraphBuilder::UnaryMinus(BreakdownObject* object) {
    Prefix(object);
}

void BreakdownGraphBuilder::Cast(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* keyword = At(1);
    AppendLabel(keyword, At(0)->label);
    keyword->LinkBelow(At(2)->ChainTail());
    keyword->Attach(object);
    stack.PopN(3);
    Push(keyword);
    lastObject = object;
}

void BreakdownGraphBuilder::OperatorNode(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* keyword = At(1);
    keyword->AddChild(At(2));
    keyword->AddChild(At(0));
    keyword->Attach(object);
    stack.PopN(2);
    At(0) = keyword;
    lastObject = object;
}

void BreakdownGraphBuilder::Merge(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* left = At(2);
    if (left->label.CompareNoCase(At(1)->label.CStr()) != 0) {
        OperatorNode(object);
        return;
    }
    left->AddChild(At(0));
    left->Attach(object);
    stack.PopN(2);
    lastObject = object;
}

void BreakdownGraphBuilder::BinaryOperator(std::uint8_t code, BreakdownObject* object) {
    if (code >= 6 && code <= 11) {
        Require(3);
        BreakdownGraphNode* left = At(2);
        BreakdownGraphNode* keyword = At(1);
        BreakdownGraphNode* right = At(0);
        if (left->kind == BreakdownGraphNode::RelationNode) {
            keyword->AddChild(left);
            keyword->AddChild(right);
        } else {
            keyword->LinkBelow(left->ChainTail());
            right->ChainHead()->LinkBelow(keyword);
        }
        keyword->kind = BreakdownGraphNode::RelationNode;
        keyword->Attach(object);
        stack.PopN(2);
        At(0) = keyword;
        lastObject = object;
    } else if (code == 1 || code == 3 || code > 11) {
        OperatorNode(object);
    } else {
        Merge(object);
    }
}

void BreakdownGraphBuilder::Bar(BreakdownObject* object) {
    OperatorNode(object);
}
void BreakdownGraphBuilder::BinaryMinus(BreakdownObject* object) {
    OperatorNode(object);
}
void BreakdownGraphBuilder::TupleEnd(BreakdownObject* object) {
    OperatorNode(object);
}
void BreakdownGraphBuilder::And(BreakdownObject* object) {
    Merge(object);
}
void BreakdownGraphBuilder::Or(BreakdownObject* object) {
    Merge(object);
}
void BreakdownGraphBuilder::Collection(BreakdownObject* object) {
    Merge(object);
}

void BreakdownGraphBuilder::TupleContinue(BreakdownObject* object) {
    Require(3);
    BreakdownGraphNode* keyword = At(1);
    BreakdownGraphNode* tuple = At(0);
    keyword->AddChild(At(2));
    for (BreakdownGraphNode* child : tuple->children)
        keyword->AddChild(child);
    keyword->Attach(object);
    stack.PopN(2);
    At(0) = keyword;
    lastObject = object;
}

void BreakdownGraphBuilder::If(BreakdownObject* object) {
    Require(6);
    BreakdownGraphNode* ifNode = At(5);
    BreakdownGraphNode* thenNode = At(3);
    BreakdownGraphNode* elseNode = At(1);
    thenNode->AddChild(At(2));
    elseNode->AddChild(At(0));
    ifNode->AddChild(At(4));
    ifNode->AddChild(thenNode);
    ifNode->AddChild(elseNode);
    ifNode->Attach(object);
    thenNode->selectable = elseNode->selectable = false;
    stack.PopN(5);
    lastObject = object;
}

void BreakdownGraphBuilder::End(BreakdownObject* object) {
    if (object && !object->GraphNode() && IsRefusedAsTooDeep(object)) {
        stack.Clear();
        Leaf(object);
    }
}
