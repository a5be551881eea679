#include "EditorTestSupport.h"

#include "editors/controls/CRelevanceRichEditCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class RelevanceEditor : public HostedEditor<CRelevanceRichEditCtrl> {
protected:
    CharacterLook Style(int index) { return LookOfStyle(editor.ColorScheme().At(index)); }
    // Moves the caret as the keyboard would, with the selection change that
    // follows.
    void PlaceCaret(long position) { editor.SetSel(position, position); }
    // The positions whose look is the style's.
    std::vector<long> PositionsIn(int style) {
        std::vector<long> positions;
        for (long i = 0; i < editor.GetTextLength(); ++i)
            if (LookAt(editor, i) == Style(style))
                positions.push_back(i);
        return positions;
    }
    static constexpr int Matching = ColorizationSyntaxMatcher::MatchingSyntaxStyle;
    static constexpr int Unmatched = ColorizationSyntaxMatcher::UnmatchedParenthesisStyle;
};

TEST_F(RelevanceEditor, TypedRelevanceIsColouredAsTheOneShotColouringSays) {
    const std::string text = "exists file \"a\" whose (size of it > 10)";
    Type(editor, text);
    PlaceCaret(0);
    EXPECT_EQ(RelevanceLooks(editor.ColorScheme(), text), LooksOf(editor));
}

TEST_F(RelevanceEditor, TheCaretAfterAParenthesisShowsItsPair) {
    Type(editor, "(1 = 1) and (2 = 2)");
    PlaceCaret(1);
    PlaceCaret(7);
    EXPECT_EQ((std::vector<long>{0, 6}), PositionsIn(Matching));
    PlaceCaret(19);
    EXPECT_EQ((std::vector<long>{12, 18}), PositionsIn(Matching));
    EXPECT_EQ(Style(0), LookAt(editor, 0));
    EXPECT_EQ(Style(0), LookAt(editor, 6));

    // A selection leaves the highlight as it is.
    editor.SetSel(2, 5);
    EXPECT_EQ((std::vector<long>{12, 18}), PositionsIn(Matching));
}

TEST_F(RelevanceEditor, ParenthesesWithoutPartnerAreShownAtOnce) {
    struct Case {
        const char* text;
        std::vector<long> unmatched;
    } cases[] = {
        {"1)", {1}}, {"(1", {0}}, {"((1) = 2", {0}}, {"\")\" = (1)", {}}, // inside a string
    };
    for (const Case& c : cases) {
        editor.SetText("");
        Type(editor, c.text);
        EXPECT_EQ(c.unmatched, PositionsIn(Unmatched)) << c.text;
    }
}

TEST_F(RelevanceEditor, TheCaretAfterAStructureWordShowsTheWholeIfThenElse) {
    const std::string text = "if a then b else c";
    Type(editor, text);
    const std::vector<long> group = {0, 1, 5, 6, 7, 8, 12, 13, 14, 15};
    for (long caret : {2L, 9L, 16L}) {
        PlaceCaret(0);
        PlaceCaret(caret);
        EXPECT_EQ(group, PositionsIn(Matching)) << caret;
    }
    PlaceCaret(11);
    EXPECT_EQ(std::vector<long>{}, PositionsIn(Matching));
    EXPECT_EQ(Style(1), LookAt(editor, 0));
}

// With KVE_EDITOR_SHOWCASE_SECONDS set, the window stays on the screen that
// long with a pair highlighted and a parenthesis unmatched, to be looked at.
TEST_F(RelevanceEditor, Showcase) {
    const char* seconds = std::getenv("KVE_EDITOR_SHOWCASE_SECONDS");
    if (!seconds)
        GTEST_SKIP() << "KVE_EDITOR_SHOWCASE_SECONDS is not set";
    Type(editor, "if exists file \"a.txt\" whose (size of it > 10 /* bytes */) then \"big\" else (name of it");
    PlaceCaret(0);
    PlaceCaret(58);
    DWORD deadline = GetTickCount() + static_cast<DWORD>(std::atoi(seconds)) * 1000;
    while (static_cast<int>(deadline - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - GetTickCount(), QS_ALLINPUT);
        Pump();
    }
}

TEST_F(RelevanceEditor, GetTextBytesEndsParagraphsInCarriageReturns) {
    Type(editor, "a\rb");
    EXPECT_EQ("a\rb", editor.GetTextBytes());
}

} // namespace
