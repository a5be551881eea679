#pragma once
// Parsing expressions into breakdown trees against the stand-in engine's type
// registry, and a text dump of a tree for comparison with expected dumps.
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownObject.h"
#include "enginehost/tests/EngineTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Binds the type-registry table of bin\KVELib\Engine.dll once per program.
void RequireTypeRegistry();

// One node a line, children indented by two blanks: class, text in quotes,
// [begin,end), flags (S syntax, T type, E evaluation error, I uses "it",
// P parenthesised) and the type ("plural " before a plural type's name).
std::string DumpTree(const BreakdownObject* root);

// Messages of a list of errors, one a line.
std::string MessagesOf(const BreakdownErrorList& errors);

class ParsedExpression {
public:
    explicit ParsedExpression(const std::string& text);
    BreakdownObject* Root() const { return root; }
    const BreakdownErrorList& Errors() const { return errors; }
    std::string Messages() const { return MessagesOf(errors); }
    BreakdownNodeArena& Arena() { return *arena; }
    // The first node in depth-first order whose text is that text.
    BreakdownObject* Find(const std::string& nodeText) const;

private:
    std::string text;
    std::unique_ptr<BreakdownNodeArena> arena;
    BreakdownObject* root = nullptr;
    BreakdownErrorList errors;
};

// A tree test: the type registry bound.
class BreakdownTreeTest : public ::testing::Test {
protected:
    void SetUp() override { RequireTypeRegistry(); }
};

// A test that evaluates: the engine bound and the storage folder of its own.
class BreakdownEvaluationTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        RequireTypeRegistry();
    }
};
