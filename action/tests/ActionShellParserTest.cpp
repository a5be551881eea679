#include "action/ActionShellParser.h"

#include "action/ActionCommandTable.h"
#include "action/ActionSyntaxError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

// Conditions read "true" or anything else (false); every evaluated condition
// is recorded, so a test sees which ones the parser asked for.
class ScriptedParser : public ActionShellParser {
public:
    bool EvaluateCondition(const Stringy& condition) override {
        evaluated += std::string(condition.CStr()) + ";";
        return std::strcmp(condition.CStr(), "true") == 0;
    }
    std::string evaluated;
};

struct ParseOutcome {
    std::string commands; // "line:id[argument]" of every executed command, joined with " "
    std::string error;    // "line: message" of the syntax error, or ""
};

// Runs the script through NextCommand and Validate as a run does.
ParseOutcome Parse(ActionShellParser& parser, const std::string& text, bool assumeConditionsTrue = false) {
    ActionScript script(Stringy(text.c_str(), static_cast<uint32_t>(text.size())));
    ParseOutcome outcome;
    try {
        while (parser.NextCommand(script)) {
            uint16_t skipped = 0;
            bool collected = false, substituted = false;
            if (parser.Validate(script, skipped, collected, substituted, assumeConditionsTrue))
                continue;
            if (!outcome.commands.empty())
                outcome.commands += " ";
            outcome.commands += std::to_string(parser.LineNumber()) + ":" + std::to_string(parser.CommandId()) + "[" +
                                parser.Argument().CStr() + "]";
        }
    } catch (const ActionSyntaxError& error) {
        outcome.error = std::to_string(error.Line()) + ": " + error.Message();
    }
    return outcome;
}

ParseOutcome Parse(const std::string& text, bool assumeConditionsTrue = false) {
    ScriptedParser parser;
    return Parse(parser, text, assumeConditionsTrue);
}

} // namespace

TEST(ActionCommandTable, HoldsEveryIdOnceAndNoKeywordIsHiddenByAnEarlierOne) {
    std::set<uint32_t> ids;
    for (uint32_t i = 0; i < ActionCommandCount; ++i) {
        const ActionCommandRecord& record = ActionCommandTable[i];
        EXPECT_TRUE(ids.insert(record.id).second) << record.keyword;
        EXPECT_EQ(1, record.enabled);
        EXPECT_EQ(4u, record.minimumVersion.count);
        for (uint32_t j = 0; j < i; ++j)
            EXPECT_NE(0, std::strncmp(record.keyword, ActionCommandTable[j].keyword,
                                      std::strlen(ActionCommandTable[j].keyword)))
                << record.keyword << " is hidden by " << ActionCommandTable[j].keyword;
    }
    EXPECT_EQ(1u, *ids.begin());
    EXPECT_EQ(81u, *ids.rbegin());
    EXPECT_STREQ("regset64", KeywordOfCommand(66));
    EXPECT_STREQ("exit", KeywordOfCommand(78));
    EXPECT_EQ(nullptr, KeywordOfCommand(0));
    EXPECT_EQ(nullptr, KeywordOfCommand(82));
}

TEST(ActionShellParser, MatchesEachLineToItsCommandAndArgument) {
    struct Case {
        const char* line;
        uint32_t id;
        const char* argument;
    };
    const Case cases[] = {
        {"delete c:\\a.txt", 1, "c:\\a.txt"},
        {"REGSET64 x", 66, "x"},
        {"regsetx", 4, "x"},
        {"ifx", 54, "x"},
        {"deletefoo", 1, "foo"},
        {"run  x", 13, " x"},
        {"run\tx", 13, "\tx"},
        {"run", 13, ""},
        {"rundetached a", 46, "a"},
        {"runhidden a", 63, "a"},
        {"download now as a b", 53, "a b"},
        {"download as a b", 52, "a b"},
        {"download http://x/a", 17, "http://x/a"},
        {"setting delete \"a\" on \"b\"", 41, "\"a\" on \"b\""},
        {"elseif {true}", 55, "{true}"},
        {"else", 56, ""},
        {"endif", 57, ""},
        {"// a comment", 29, "a comment"},
        {"   \t  folder create c:\\x  ", 79, "c:\\x  "},
        {"Action May Require Restart", 37, ""},
        {"exit 3", 78, "3"},
    };
    for (const Case& c : cases) {
        ActionShellParser parser;
        Stringy script(c.line);
        ASSERT_TRUE(parser.NextCommand(script)) << c.line;
        EXPECT_EQ(c.id, parser.CommandId()) << c.line;
        EXPECT_STREQ(c.argument, parser.Argument().CStr()) << c.line;
        EXPECT_STREQ(KeywordOfCommand(c.id), parser.CurrentKeyword()) << c.line;
        EXPECT_EQ(1, parser.LineNumber()) << c.line;
        EXPECT_EQ(0u, script.Length()) << c.line;
    }
}

TEST(ActionShellParser, BlankScriptsHoldNoCommand) {
    for (const char* text : {"", " ", "\r\n\r\n\t \n"}) {
        ActionShellParser parser;
        Stringy script(text);
        EXPECT_FALSE(parser.NextCommand(script));
        EXPECT_EQ(0u, parser.CommandId());
    }
}

TEST(ActionShellParser, CountsLinesAndSkipsBlankLinesBetweenCommands) {
    EXPECT_EQ("1:1[a] 2:2[b c]", Parse("delete a\r\n\r\n  copy b c\r\n").commands);
    EXPECT_EQ("1:1[a] 2:3[b]", Parse("delete a\n\n\nmove b").commands);
}

TEST(ActionShellParser, AnUnknownCommandTakesItsLineOffTheScript) {
    ActionShellParser parser;
    Stringy script("delete a\r\nfrobnicate x\r\ncopy b c");
    ASSERT_TRUE(parser.NextCommand(script));
    try {
        parser.NextCommand(script);
        FAIL() << "no error";
    } catch (const UnknownCommand& error) {
        EXPECT_EQ(2, error.Line());
        EXPECT_STREQ("Unknown action command.", error.Message());
    }
    ASSERT_TRUE(parser.NextCommand(script));
    EXPECT_EQ(2u, parser.CommandId());
}

TEST(ActionShellParser, RaisesTheRequiredVersionToTheHighestMinimum) {
    ActionShellParser parser;
    Stringy script("delete a\nprefetch x\nbegin prefetch block\nif x\nexit");
    const char* expected[] = {"0.0.0.0", "6.0.0.0", "7.2.1.72", "7.2.1.72", "8.0.0.0"};
    for (const char* version : expected) {
        ASSERT_TRUE(parser.NextCommand(script));
        const DottedVersion& required = parser.RequiredVersion();
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += std::to_string(required.parts[i]) + (i < 3 ? "." : "");
        EXPECT_EQ(version, text);
    }
    parser.Reset();
    EXPECT_EQ(8, parser.RequiredVersion().parts[0]);
}

TEST(ActionShellParser, ReportsEverySyntaxErrorWithItsLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"delete a\nfrobnicate", "2: Unknown action command."},
        {"run {name of it", ""},
        {"download http://x/{a", "1: Relevance substitution missing trailing '}'."},
        {"if false\ncreatefile until\nbody\n", "2: Missing 'createfile until' end delimiter definition."},
        {"if false\ncreatefile until END\nbody\n", "2: Missing 'createfile until' end delimiter definition."},
        {"elseif true", "1: ElseIf encountered without If."},
        {"if true\nelse\nelseif true", "3: Elseif encountered after Else."},
        {"else", "1: Else encountered without If."},
        {"if true\nelse\nelse", "3: Else encountered after Else."},
        {"delete a\n\n\nendif", "2: Endif encountered without If."},
        {"begin prefetch block\nend prefetch block\nbegin prefetch block",
         "3: Only a single begin prefetch block is allowed."},
        {"begin prefetch block\nbegin prefetch block", "2: Only a single begin prefetch block is allowed."},
        {"delete a\nbegin prefetch block", "2: Only comments and blank lines are allowed before prefetch block."},
        {"end prefetch block", "1: End prefetch block found before begin prefetch block."},
        {"begin prefetch block\ndelete a", "2: Command invalid inside prefetch block."},
        {"begin prefetch block\ndownload http://x/a", "2: Command invalid inside prefetch block."},
        {"begin prefetch block\ndownload as a http://x/a", "2: Command invalid inside prefetch block."},
        {"begin prefetch block\nprefetch a", "2: Command invalid inside prefetch block."},
        {"add prefetch item url=x", "1: Command invalid outside prefetch block."},
        {"add nohash prefetch item url=x", "1: Command invalid outside prefetch block."},
        {"collect prefetch items", "1: Command invalid outside prefetch block."},
        {"execute prefetch plug-in x", "1: Command invalid outside prefetch block."},
        {"begin prefetch block\nend prefetch block\nprefetch a", "3: Command invalid outside prefetch block."},
        {"begin prefetch block\nend prefetch block\ndownload save http://x/a",
         "3: Command invalid outside prefetch block."},
        {"begin prefetch block\nend prefetch block\ndownload as a http://x/a",
         "3: Command invalid outside prefetch block."},
        {"download http://x/{a}", "1: Relevance substitution not allowed."},
        {"download as a http://x/{a}", "1: Relevance substitution not allowed."},
        {"begin prefetch block\nadd nohash prefetch item url={a}", "2: Relevance substitution not allowed."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Parse(c.script).error) << c.script;
}

TEST(ActionShellParser, AcceptsWhatTheStructuralRulesAllow) {
    const char* scripts[] = {
        "// one\n// two\nbegin prefetch block\n// three\nparameter \"a\"=\"b\"\naction parameter query \"p\"\n"
        "if true\nadd prefetch item url=x\nendif\ncollect prefetch items\nexecute prefetch plug-in x\n"
        "end prefetch block\ndelete a",
        "begin prefetch block\nend prefetch block\ndownload now http://x/{a}",
        "prefetch {a}",
        "download now as a http://x/{a}",
        "if true\nif false\n",
        "run {{not a substitution",
        "run last byte {",
    };
    for (const char* script : scripts)
        EXPECT_EQ("", Parse(script).error) << script;
}

TEST(ActionShellParser, MarksCollectedDownloadsAndSubstitutedItems) {
    struct Case {
        const char* script; // the last command is the one looked at
        bool collected;
        bool substituted;
    };
    const Case cases[] = {
        {"download http://x/a", true, false},
        {"download save open http://x/a", true, false},
        {"download open now http://x/a", false, false},
        {"download http://x/now", true, false},
        {"download now as a http://x/a", false, false},
        {"download as a http://x/a", true, false},
        {"prefetch a", true, false},
        {"begin prefetch block\nadd prefetch item url=x", true, false},
        {"begin prefetch block\nadd prefetch item url={x}", false, true},
        {"begin prefetch block\nadd nohash prefetch item url=x", true, false},
        {"delete a", false, false},
    };
    for (const Case& c : cases) {
        ActionShellParser parser;
        ActionScript script(c.script);
        bool collected = false, substituted = false;
        while (parser.NextCommand(script)) {
            uint16_t skipped = 0;
            parser.Validate(script, skipped, collected, substituted, false);
        }
        EXPECT_EQ(c.collected, collected) << c.script;
        EXPECT_EQ(c.substituted, substituted) << c.script;
    }
}

TEST(ActionShellParser, RunsTheBranchesThatTheConditionsChoose) {
    struct Case {
        const char* script;
        const char* commands;
        const char* evaluated;
    };
    const Case cases[] = {
        {"if true\ndelete a\nelse\ndelete b\nendif\ndelete c", "2:1[a] 6:1[c]", "true;"},
        {"if false\ndelete a\nelse\ndelete b\nendif", "4:1[b]", "false;"},
        {"if false\ndelete a\nelseif true\ndelete b\nelseif true\ndelete c\nelse\ndelete d\nendif", "4:1[b]",
         "false;true;"},
        {"if false\ndelete a\nelseif false\ndelete b\nelse\ndelete d\nendif", "6:1[d]", "false;false;"},
        {"if false\nif true\ndelete a\nelse\ndelete b\nendif\nelse\ndelete c\nendif", "8:1[c]", "false;"},
        {"if true\nif false\ndelete a\nelseif true\ndelete b\nendif\nendif", "5:1[b]", "true;false;true;"},
        {"if false\ndelete a", "", "false;"},
    };
    for (const Case& c : cases) {
        ScriptedParser parser;
        EXPECT_EQ(c.commands, Parse(parser, c.script).commands) << c.script;
        EXPECT_EQ(c.evaluated, parser.evaluated) << c.script;
    }
}

TEST(ActionShellParser, AssumingConditionsTrueEvaluatesNone) {
    ScriptedParser parser;
    EXPECT_EQ("2:1[a] 6:1[c]", Parse(parser, "if false\ndelete a\nelse\ndelete b\nendif\ndelete c", true).commands);
    EXPECT_EQ("", parser.evaluated);
}

TEST(ActionShellParser, ResetStartsAFreshParse) {
    ScriptedParser parser;
    Parse(parser, "begin prefetch block\nif false\n");
    parser.CountDownload();
    parser.Reset();
    EXPECT_EQ(0, parser.LineNumber());
    EXPECT_EQ(0u, parser.DownloadOrdinal());
    EXPECT_EQ(nullptr, parser.CurrentKeyword());
    EXPECT_EQ("1:72[] 2:75[] 3:1[a]", Parse(parser, "begin prefetch block\nend prefetch block\ndelete a").commands);
}

TEST(ActionShellParser, HasRelevanceSubstitutionFindsBracedRelevance) {
    struct Case {
        const char* argument;
        int expected; // 1 true, 0 false, -1 RelevanceSubstitutionSyntaxError
    };
    const Case cases[] = {
        {"", 0},        {"plain", 0},   {"{a}", 1}, {"x {a} y", 1},   {"{{a}", 0},
        {"{{", 0},      {"a{", 0},      {"{a", -1}, {"{a}}", -1},     {"{a}}}", 1},
        {"{a}} b}", 1}, {"{a} {b", -1}, {"}", 0},   {"{{a}} {b}", 1}, {"{}", 1},
    };
    for (const Case& c : cases) {
        ActionShellParser parser;
        Stringy script((std::string("run ") + c.argument).c_str());
        ASSERT_TRUE(parser.NextCommand(script));
        if (c.expected < 0) {
            EXPECT_THROW(parser.HasRelevanceSubstitution(), RelevanceSubstitutionSyntaxError) << c.argument;
        } else {
            EXPECT_EQ(c.expected == 1, parser.HasRelevanceSubstitution()) << c.argument;
        }
    }
}

TEST(ActionShellParser, CreateFileBodyKeepsItsBytesAfterTheCommandLine) {
    struct Case {
        const char* script;
        const char* body; // the script right after the "createfile until" line
    };
    const Case cases[] = {
        {"createfile until END\r\n  indented\r\n\r\nEND\r\n", "  indented\r\n\r\nEND\r\n"},
        {"createfile until END\n\r\nEND", "\r\nEND"},
        {"createfile until END\nEND", "END"},
        {"createfile until END", ""},
    };
    for (const Case& c : cases) {
        ActionShellParser parser;
        Stringy script(c.script);
        ASSERT_TRUE(parser.NextCommand(script));
        EXPECT_EQ(59u, parser.CommandId());
        EXPECT_STREQ(c.body, script.CStr()) << c.script;
    }
}

TEST(ActionShellParser, ASkippedCreateFileConsumesItsBody) {
    ScriptedParser parser;
    ParseOutcome outcome =
        Parse(parser, "if false\ncreatefile until @@\nendif\n  delete body\nEnd @@ here\ndelete a\nendif\ndelete b");
    EXPECT_EQ("", outcome.error);
    EXPECT_EQ("8:1[b]", outcome.commands);

    ScriptedParser counting;
    ActionScript script(Stringy("if false\ncreatefile until \"@@\"\r\nx\n\n\"@@\"\nendif"));
    uint16_t skipped = 0;
    bool collected, substituted;
    ASSERT_TRUE(counting.NextCommand(script));
    counting.Validate(script, skipped, collected, substituted, false);
    ASSERT_TRUE(counting.NextCommand(script));
    EXPECT_TRUE(counting.Validate(script, skipped, collected, substituted, false));
    EXPECT_EQ(3, skipped);
    EXPECT_EQ(5, counting.LineNumber());
    EXPECT_STREQ("endif", script.RestText().CStr());
}

TEST(ActionShellParser, ASkippedCreateFileWithoutItsDelimiterIsAnError) {
    EXPECT_EQ("2: Missing 'createfile until' end delimiter definition.",
              Parse("if false\ncreatefile until ZZ\nendif").error);
}

TEST(ActionShellParser, NextBodyLineTakesOneLineAndItsEnd) {
    ActionShellParser parser;
    const char text[] = "a\r\nb\n\rc\rd\ne";
    ConstData rest(text, sizeof text - 1);
    ConstData line;
    std::string lines;
    while (parser.NextBodyLine(rest, line))
        lines += std::string(line.begin, line.end) + "|";
    EXPECT_EQ("a|b|c|d|e|", lines);
    EXPECT_EQ(5, parser.LineNumber());

    const char withNul[] = "a\0b";
    ConstData nulRest(withNul, sizeof withNul - 1);
    ASSERT_TRUE(parser.NextBodyLine(nulRest, line));
    EXPECT_EQ(1u, line.Size());
    EXPECT_EQ(std::string("b"), std::string(nulRest.begin, nulRest.end));
}
