// The graph builder: the structure and labels that each construction gives.
#include "BreakdownGraphTesting.h"
#include "BreakdownTreeTesting.h"

#include "breakdown/tree/BreakdownAutomaton.h"
#include "breakdown/tree/BreakdownGraphBuilder.h"

#include <gtest/gtest.h>

namespace {
struct GraphCase {
    const char* text;
    const char* dump;
};

void PrintTo(const GraphCase& c, std::ostream* os) {
    *os << c.text;
}

// Expressions and the graphs built from them. Every object shown points
// back at its node (a "stale" flag would say otherwise).
const GraphCase graphCases[] = {
    {"name of file \"a\"", "\"\" k2 hidden bare\n"
                           "  > \"name\" k3\n"
                           "  + \" of\" k0 unselectable narrow bus\n"
                           "    > \"file \"a\"\" k0\n"},
    {"name of file (\"a\")", "\"\" k2 hidden bare\n"
                             "  > \"name\" k3\n"
                             "  + \" of\" k0 unselectable narrow bus\n"
                             "    > \"file\" k1\n"
                             "      > \"(\" k0 unselectable narrow bare\n"
                             "        > \"\" k7 unselectable bare\n"
                             "          > \")\" k0 unselectable narrow bare\n"
                             "        | \"\"a\"\" k0\n"},
    // The closer of a property's own indexed phrase extends to " of".
    {"file (\"a\") of folder \"c:\"", "\"\" k2 hidden bare\n"
                                      "  > \"file\" k1\n"
                                      "    > \"(\" k0 unselectable narrow bare\n"
                                      "      > \"\" k7 unselectable bare\n"
                                      "        > \")\" k3 unselectable narrow bare\n"
                                      "      | \"\"a\"\" k0\n"
                                      "  + \" of\" k0 unselectable narrow bus\n"
                                      "    > \"folder \"c:\"\" k0\n"},
    {"1 + 2 + 3", "\"+\" k0\n"
                  "  > \"1\" k0\n"
                  "  > \"2\" k0\n"
                  "  > \"3\" k0\n"},
    {"(1 + 2) + 3", "\"+\" k0\n"
                    "  > \"1\" k0\n"
                    "  > \"2\" k0\n"
                    "  > \"3\" k0\n"},
    {"1 - 2 - 3", "\"-\" k0\n"
                  "  > \"-\" k0\n"
                  "    > \"1\" k0\n"
                  "    > \"2\" k0\n"
                  "  > \"3\" k0\n"},
    {"p and q or r and s", "\"or\" k0\n"
                           "  > \"and\" k0\n"
                           "    > \"p\" k0\n"
                           "    > \"q\" k0\n"
                           "  > \"and\" k0\n"
                           "    > \"r\" k0\n"
                           "    > \"s\" k0\n"},
    {"(1, 2, 3)", "\",\" k0\n"
                  "  > \"1\" k0\n"
                  "  > \"2\" k0\n"
                  "  > \"3\" k0\n"},
    {"x = y", "\"x\" k0\n"
              "| \"=\" k4\n"
              "| \"y\" k0\n"},
    {"(x = y) = z", "\"=\" k4\n"
                    "  > \"x\" k0\n"
                    "  | \"=\" k4\n"
                    "  | \"y\" k0\n"
                    "  > \"z\" k0\n"},
    {"x as string", "\"x\" k0\n"
                    "| \"as string\" k0\n"},
    {"x = y as string", "\"x\" k0\n"
                        "| \"=\" k4\n"
                        "| \"y\" k0\n"
                        "| \"as string\" k0\n"},
    {"files whose (exists it) of folder \"c:\"", "\"\" k8 unselectable bare\n"
                                                 "  > \"\" k2 hidden bare\n"
                                                 "    > \"files\" k3\n"
                                                 "    + \" of\" k0 unselectable narrow bus\n"
                                                 "      > \"folder \"c:\"\" k0\n"
                                                 "| \"whose\" k2\n"
                                                 "  > \"exists\" k0\n"
                                                 "    > \"it\" k3\n"},
    {"files whose (it) whose (it) of folder \"c:\"", "\"\" k8 unselectable bare\n"
                                                     "  > \"\" k2 hidden bare\n"
                                                     "    > \"files\" k3\n"
                                                     "    + \" of\" k0 unselectable narrow bus\n"
                                                     "      > \"folder \"c:\"\" k0\n"
                                                     "| \"whose\" k2\n"
                                                     "  > \"it\" k3\n"
                                                     "| \"whose\" k2\n"
                                                     "  > \"it\" k3\n"},
    {"if x then b else c", "\"if\" k0\n"
                           "  > \"x\" k0\n"
                           "  > \"then\" k0 unselectable\n"
                           "    > \"b\" k0\n"
                           "  > \"else\" k0 unselectable\n"
                           "    > \"c\" k0\n"},
    {"number of files", "\"number of\" k0\n"
                        "  > \"files\" k0\n"},
    {"item 2 of (1, 2)", "\"\" k2 hidden bare\n"
                         "  > \"item 2\" k3\n"
                         "  + \" of\" k0 unselectable narrow bus\n"
                         "    > \",\" k0\n"
                         "      > \"1\" k0\n"
                         "      > \"2\" k0\n"},
    {"not exists file \"a\"", "\"not\" k0\n"
                              "  > \"exists\" k0\n"
                              "    > \"file \"a\"\" k0\n"},
    {"1 =", "\"1\" k0\n"
            "| \"=\" k4\n"
            "| \"\" k0\n"},
};

class GraphShapes : public BreakdownTreeTest, public ::testing::WithParamInterface<GraphCase> {};

TEST_P(GraphShapes, DumpAsExpected) {
    BuiltGraph graph(GetParam().text);
    EXPECT_EQ(GetParam().dump, DumpGraph(graph.Root()));
    // The last object reported is the object of the whole expression.
    EXPECT_EQ(graph.TreeRoot(), graph.LastObject());
}

INSTANTIATE_TEST_SUITE_P(Builder, GraphShapes, ::testing::ValuesIn(graphCases));

struct NestingCase {
    const char* name;
    std::string text;
    int nodes; // at least this many nodes in the graph
};

void PrintTo(const NestingCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(const std::string& piece, int count) {
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

int CountNodes(BreakdownGraphNode* start) {
    int count = 0;
    for (BreakdownGraphNode* n = start->ChainHead(); n; n = n->below) {
        ++count;
        for (BreakdownGraphNode* c : n->children)
            count += CountNodes(c);
        if (n->kind == BreakdownGraphNode::CarrierNode && n->owner)
            count += CountNodes(n->owner);
    }
    return count;
}

// Past the nesting limit the grammar makes one error operand in place of the
// rest; the builder must get that operand like any other and finish the
// graph of the levels above it.
const NestingCase nestingCases[] = {
    {"Not", Repeat("not ", 300) + "x", 257},
    {"Minus", Repeat("-", 300) + "1", 257},
    {"Exists", Repeat("exists ", 300) + "x", 257},
    {"NotExists", Repeat("not exists ", 300) + "x", 257},
    {"NameOf", Repeat("name of ", 300) + "x", 257},
    {"IfCondition", Repeat("if ", 300) + "x then y else z", 257},
    {"IfThen", Repeat("if x then ", 300) + "y" + Repeat(" else z", 300), 257},
    {"IfElse", Repeat("if x then y else ", 300) + "z", 257},
    // Parentheses add no node of their own.
    {"Parentheses", Repeat("(", 300) + "x" + Repeat(")", 300), 1},
};

class GraphPastTheNestingLimit : public BreakdownTreeTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(GraphPastTheNestingLimit, IsBuiltWithTheErrorOperandInPlaceOfTheRest) {
    BuiltGraph graph(GetParam().text);
    ASSERT_NE(nullptr, graph.Root());
    EXPECT_EQ(graph.TreeRoot(), graph.LastObject());
    EXPECT_GE(CountNodes(graph.Root()), GetParam().nodes);
}

INSTANTIATE_TEST_SUITE_P(Builder, GraphPastTheNestingLimit, ::testing::ValuesIn(nestingCases),
                         [](const ::testing::TestParamInfo<NestingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BreakdownGraphBuilder, AnEventWithTooFewEntriesThrowsAndLeavesTheStack) {
    BreakdownNodeArena arena;
    BreakdownGraphBuilder builder(arena);
    EXPECT_THROW(builder.IndexedPhrase(), BreakdownGraphStackShort);
    EXPECT_THROW(builder.If(nullptr), BreakdownGraphStackShort);
    EXPECT_THROW(builder.WhoseStart(), BreakdownGraphStackShort);
    EXPECT_EQ(nullptr, builder.Root());
}

TEST_F(BreakdownTreeTest, BeginStartsAgainWithAnEmptyStack) {
    BreakdownNodeArena arena;
    BreakdownGraphBuilder builder(arena);
    ParseBreakdown(arena, "1 + 2", &builder, nullptr);
    ASSERT_NE(nullptr, builder.Root());
    builder.Begin();
    EXPECT_EQ(nullptr, builder.Root());
}
TEST_F(BreakdownTreeTest, ATreeRefusedAsTooDeepGivesOneNodeInPlaceOfTheDeepGraph) {
    std::string text = "1";
    for (int i = 1; i <= 2100; ++i)
        text += " - 1";
    BuiltGraph graph(text);
    ASSERT_NE(nullptr, graph.Root());
    EXPECT_EQ(text, graph.Root()->label.CStr());
    EXPECT_TRUE(graph.Root()->children.empty());
    EXPECT_EQ(graph.TreeRoot(), graph.Root()->object);
    EXPECT_EQ(graph.TreeRoot(), graph.LastObject());
    EXPECT_EQ(graph.Root(), graph.TreeRoot()->GraphNode());
}
} // namespace
