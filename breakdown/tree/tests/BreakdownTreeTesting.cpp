#include "BreakdownTreeTesting.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "enginehost/EngineLoader.h"
#include "foundation/DebuggableException.h"

#include <typeinfo>

void RequireTypeRegistry() {
    static bool bound = false;
    if (!bound) {
        ASSERT_TRUE(BindEngineTypeApi(TestEnginePath()));
        bound = true;
    }
}

namespace {
void Dump(const BreakdownObject* node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    if (!node) {
        out += "<null>\n";
        return;
    }
    std::string name = ExceptionNames::ClassText(typeid(*node));
    if (name.compare(0, 6, "class ") == 0)
        name.erase(0, 6);
    out += name + " \"" + node->Text().CStr() + "\" [" + std::to_string(node->Range().begin) + "," +
           std::to_string(node->Range().end) + ")";
    std::string flags;
    if (node->HasSyntaxError())
        flags += 'S';
    if (node->HasTypeError())
        flags += 'T';
    if (node->HasEvaluationError())
        flags += 'E';
    if (node->UsesIt())
        flags += 'I';
    if (node->IsParenthesised())
        flags += 'P';
    if (!flags.empty())
        out += " " + flags;
    if (node->Type().type)
        out += std::string(" : ") + (node->IsPlural() ? "plural " : "") + node->TypeNameOf().CStr();
    out += "\n";
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        Dump(node->Child(i), depth + 1, out);
}

BreakdownObject* FindIn(BreakdownObject* node, const std::string& text) {
    if (!node)
        return nullptr;
    if (text == node->Text().CStr())
        return node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (BreakdownObject* found = FindIn(node->Child(i), text))
            return found;
    return nullptr;
}
} // namespace

std::string DumpTree(const BreakdownObject* root) {
    std::string out;
    Dump(root, 0, out);
    return out;
}

std::string MessagesOf(const BreakdownErrorList& errors) {
    std::string out;
    for (const BreakdownError* error : errors)
        out += std::string(error->message.CStr()) + "\n";
    return out;
}

ParsedExpression::ParsedExpression(const std::string& text) : text(text), arena(new BreakdownNodeArena) {
    root = ParseBreakdown(*arena, this->text.c_str(), nullptr, &errors);
}

BreakdownObject* ParsedExpression::Find(const std::string& nodeText) const {
    return FindIn(root, nodeText);
}
