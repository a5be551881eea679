#include "ColorizationTestSupport.h"
#include "editors/JINTERColorization.h"
#include "editors/RelevanceColorization.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// An editor's view of the colourizer: the text, the style of every character
// as the change lists set it, and the characters each recolouring read.
class ColouredText {
public:
    explicit ColouredText(SyntaxColorization& rules) : rules(rules), driver(rules), colorizer(stream) {
        colorizer.SetDriver(&driver);
    }

    const std::string& Text() const { return stream.Text(); }
    const std::vector<int>& Styles() const { return styles; }
    const std::vector<ColorRun>& LastChanges() const { return changes; }

    // Replaces count characters at start by inserted and recolours; returns
    // the characters lexed.
    std::size_t Edit(std::size_t start, std::size_t count, const std::string& inserted) {
        std::string& text = stream.MutableText();
        text.replace(start, count, inserted);
        styles.erase(styles.begin() + static_cast<std::ptrdiff_t>(start),
                     styles.begin() + static_cast<std::ptrdiff_t>(start + count));
        styles.insert(styles.begin() + static_cast<std::ptrdiff_t>(start), inserted.size(), -1);
        int difference = static_cast<int>(inserted.size()) - static_cast<int>(count);
        return Recolor(static_cast<int>(start), static_cast<int>(start + count), difference);
    }

    std::size_t Recolor(int changeStart, int changeEnd, int difference) {
        std::size_t before = stream.AdvanceCount();
        changes = colorizer.Recolor(changeStart, changeEnd, difference);
        for (const ColorRun& run : changes)
            for (int i = run.begin; i < run.end; ++i)
                styles.at(static_cast<std::size_t>(i)) = run.style;
        return stream.AdvanceCount() - before;
    }

    IncrementalSyntaxColorizer& Colorizer() { return colorizer; }

    // The styles of a fresh colouring of the whole text.
    std::vector<int> FreshStyles() const { return StylesOf(ColorWholeText(rules, Text()), Text().size()); }

    // The longest run that overlaps [begin, end).
    std::size_t LongestRunNear(std::size_t begin, std::size_t end) const {
        std::size_t longest = 0;
        std::size_t position = 0;
        for (const IncrementalSyntaxColorizer::Run& run : colorizer.Runs()) {
            std::size_t runEnd = position + static_cast<std::size_t>(run.length);
            if (runEnd > begin && position < end)
                longest = std::max(longest, static_cast<std::size_t>(run.length));
            position = runEnd;
        }
        return longest;
    }

    // The run list covers the text exactly and holds no filler.
    void ExpectRunsCoverTheText() const {
        std::size_t total = 0;
        for (const IncrementalSyntaxColorizer::Run& run : colorizer.Runs()) {
            EXPECT_GT(run.length, 0);
            EXPECT_FALSE(run.filler);
            total += static_cast<std::size_t>(run.length);
        }
        EXPECT_EQ(Text().size(), total);
    }

private:
    SyntaxColorization& rules;
    TextCharacterStream stream;
    ColorizationDriver driver;
    IncrementalSyntaxColorizer colorizer;
    std::vector<int> styles;
    std::vector<ColorRun> changes;
};

const std::string relevanceLine = "exists file \"c:\\x\" whose (size of it > 10 and name of it contains \"a\") ";

TEST(IncrementalSyntaxColorizer, TypingInsideACommentStopsAtTheNextToken) {
    RelevanceColorization rules;
    ColouredText text(rules);
    std::string body = relevanceLine + "/* note */ " + relevanceLine;
    text.Edit(0, 0, body);
    std::size_t at = relevanceLine.size() + 4;
    std::size_t lexed = text.Edit(at, 0, "x");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    EXPECT_LT(lexed, 40u);
    text.ExpectRunsCoverTheText();
}

TEST(IncrementalSyntaxColorizer, OpeningACommentRecoloursToItsEnd) {
    RelevanceColorization rules;
    ColouredText text(rules);
    std::string body = relevanceLine + relevanceLine + "/* c */ " + relevanceLine;
    text.Edit(0, 0, body);
    text.Edit(relevanceLine.size(), 0, "/*");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    // The new comment runs to the old comment's end; after it only the blank
    // before the next token is coloured again.
    int lastEnd = 0;
    for (const ColorRun& run : text.LastChanges())
        lastEnd = std::max(lastEnd, run.end);
    EXPECT_EQ(static_cast<int>(2 * relevanceLine.size() + 2 + 7 + 1), lastEnd);
    text.Edit(0, 0, "/*");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    text.ExpectRunsCoverTheText();
}

TEST(IncrementalSyntaxColorizer, TypingAtTheEndRelexesOnlyTheLastToken) {
    RelevanceColorization rules;
    ColouredText text(rules);
    text.Edit(0, 0, relevanceLine + relevanceLine + "exists");
    std::size_t lexed = text.Edit(text.Text().size(), 0, " x");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    // The last token, the blank before it, the new characters and the
    // look-ahead that is read again.
    EXPECT_LE(lexed, 16u);
}

TEST(IncrementalSyntaxColorizer, ClearedRunsLexTheWholeTextAgain) {
    RelevanceColorization rules;
    ColouredText text(rules);
    text.Edit(0, 0, relevanceLine);
    text.Colorizer().Clear();
    std::size_t lexed = text.Edit(3, 0, "x");
    EXPECT_GE(lexed, text.Text().size());
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    text.ExpectRunsCoverTheText();
}

TEST(IncrementalSyntaxColorizer, DeletingAllTextLeavesNothing) {
    RelevanceColorization rules;
    ColouredText text(rules);
    text.Edit(0, 0, relevanceLine);
    text.Edit(0, text.Text().size(), "");
    EXPECT_TRUE(text.Colorizer().Runs().empty());
    EXPECT_TRUE(text.LastChanges().empty());
}

TEST(IncrementalSyntaxColorizer, WithoutDriverNothingIsColoured) {
    TextCharacterStream stream("exists x");
    IncrementalSyntaxColorizer colorizer(stream);
    EXPECT_FALSE(colorizer.HasDriver());
    EXPECT_TRUE(colorizer.Recolor(0, 0, 8).empty());
    RelevanceColorization rules;
    ColorizationDriver driver(rules);
    colorizer.SetDriver(&driver);
    EXPECT_TRUE(colorizer.HasDriver());
    EXPECT_FALSE(colorizer.Recolor(0, 0, 8).empty());
}

TEST(IncrementalSyntaxColorizer, QuestionLineEditsStayOnTheirLine) {
    JINTERColorization rules;
    ColouredText text(rules);
    std::string document;
    for (int i = 0; i < 20; ++i)
        document += "q: " + relevanceLine + "\rA: True\r";
    text.Edit(0, 0, document);
    // Turning a question into an ordinary line and back.
    std::size_t lexed = text.Edit(0, 1, "z");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    EXPECT_LT(lexed, relevanceLine.size() + 20);
    text.Edit(0, 1, "Q");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    // An unterminated string ends at its line.
    lexed = text.Edit(10, 0, "\"");
    EXPECT_EQ(text.FreshStyles(), text.Styles());
    EXPECT_LT(lexed, relevanceLine.size() + 20);
    text.ExpectRunsCoverTheText();
}

// Random texts of the rules' own pieces and random edits: after every
// recolouring the styles equal a fresh colouring and the characters lexed stay
// near the edit.
struct DifferentialCase {
    const char* name;
    bool questions;
};

class IncrementalDifferential : public ::testing::TestWithParam<DifferentialCase> {};

// Base texts hold whole strings and comments only, so that most edits are
// local; edits may insert a lone delimiter too.
std::string RandomPiece(std::mt19937& random, bool questions, bool lone) {
    static const char* relevancePieces[] = {
        "exists ",
        "no ",
        "there ",
        "is ",
        "not ",
        "equal ",
        "to ",
        "of ",
        "it ",
        "the ",
        "whose ",
        "(",
        ")",
        "if ",
        "then ",
        "else ",
        "\"s t\" ",
        "/* c */",
        "<",
        "=",
        ">",
        "!",
        "12",
        ".",
        " ",
        "  ",
        "\t",
        "x",
        "name",
        "#",
        "and ",
        "or ",
        "number ",
        "a ",
        "true",
        "\n",
        // Lone delimiters last: a base text leaves them out.
        "\"",
        "/*",
        "*/",
        "*",
        "/",
    };
    const std::size_t loneDelimiters = 5;
    static const char* questionPieces[] = {"\r", "q:", "Q: ", "a:", "x-relevant-when:", "t: ", "\rq: ", ":"};
    std::uniform_int_distribution<int> pick(0, 99);
    if (questions && pick(random) < 20) {
        std::uniform_int_distribution<std::size_t> which(0, std::size(questionPieces) - 1);
        return questionPieces[which(random)];
    }
    std::uniform_int_distribution<std::size_t> which(0, std::size(relevancePieces) - 1 - (lone ? 0 : loneDelimiters));
    return relevancePieces[which(random)];
}

std::string RandomText(std::mt19937& random, bool questions, int pieces, bool lone) {
    std::string text;
    for (int i = 0; i < pieces; ++i)
        text += RandomPiece(random, questions, lone);
    return text;
}

TEST_P(IncrementalDifferential, EqualsAFreshColouringAfterEveryEdit) {
    std::mt19937 random(GetParam().questions ? 17u : 4u);
    std::unique_ptr<SyntaxColorization> rules;
    if (GetParam().questions)
        rules = std::make_unique<JINTERColorization>();
    else
        rules = std::make_unique<RelevanceColorization>();
    int localEdits = 0;
    int farEdits = 0;
    for (int round = 0; round < 8; ++round) {
        // Even rounds keep every string and comment whole, so that each edit
        // can change only the tokens around it; odd rounds open and close them.
        const bool local = round % 2 == 0;
        ColouredText text(*rules);
        text.Edit(0, 0, RandomText(random, GetParam().questions, 200, false));
        for (int edit = 0; edit < 60; ++edit) {
            std::size_t size = text.Text().size();
            std::size_t start = std::uniform_int_distribution<std::size_t>(0, size)(random);
            std::size_t count =
                std::uniform_int_distribution<std::size_t>(0, std::min<std::size_t>(size - start, 6))(random);
            if (local && text.Text().substr(start, count).find_first_of("\"/*") != std::string::npos)
                count = 0;
            std::string inserted =
                RandomText(random, GetParam().questions, std::uniform_int_distribution<int>(0, 2)(random), !local);
            // Text that no lexeme reports (an ordinary question-and-answer line,
            // names) forms one run, which is lexed again whole.
            std::size_t nearby = text.LongestRunNear(start > 20 ? start - 20 : 0, start + count + 20);
            std::size_t lexed = text.Edit(start, count, inserted);
            ASSERT_EQ(text.FreshStyles(), text.Styles())
                << "round " << round << " edit " << edit << " at " << start << " in " << text.Text();
            text.ExpectRunsCoverTheText();
            // Near the edit: the runs around it, and a keyword phrase reads at most
            // a few words ahead. An insertion inside a string or a comment can
            // still split it, which few edits do.
            if (local) {
                ++localEdits;
                if (lexed > inserted.size() + count + 2 * nearby + 60)
                    ++farEdits;
            }
        }
    }
    EXPECT_LE(farEdits * 20, localEdits) << farEdits << " of " << localEdits << " local edits lexed far";
}

INSTANTIATE_TEST_SUITE_P(Rules, IncrementalDifferential,
                         ::testing::Values(DifferentialCase{"Relevance", false}, DifferentialCase{"Questions", true}),
                         [](const ::testing::TestParamInfo<DifferentialCase>& info) { return info.param.name; });

} // namespace
