// End-to-end runs of eval.exe, each in a program folder of its own.
#include "eval/tests/EvalFolder.h"
#include "foundation/KVESubsectionSettings.h"
#include "foundation/Windows.h"
#include "foundation/WindowsSettingStore.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string usageText =
    TextMode("       EvalXML = input/output Korvane compliance XML, exit code = 0 if all True\n"
             "       Jinter = input and output in Q: and A: format\n"
             "       Types = output expression types\n"
             "       Times = output evaluation time in microseconds\n");

std::string UsageFor(const std::string& program) {
    return "usage: " + program + " <sourceFile> <destFile> [EvalXML | [Jinter] [Types] [Times]] \r\n" + usageText;
}

const char* const engineMissing = "Cannot locate 'Engine.dll'.\n\nPlease verify correct installation of Korvane.";
const char* const engineInvalid = "Invalid 'Engine.dll'.\n\nPlease verify correct installation of Korvane.";
const char* const engineCorrupt =
    "Corrupt or incompatible 'Engine.dll'\n\nPlease verify correct installation of Korvane.";

TEST(EvalUsage, WrongArgumentCountsPrintTheUsageAndDoNothingElse) {
    EvalFolder folder(EvalFolder::NoLibraryFolder);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"only-source"},
        {"q", "a", "Times", "Types", "EvalXML", "Jinter", "seventh"},
    };
    for (const std::vector<std::string>& arguments : cases) {
        EvalOutcome outcome = folder.Run(arguments);
        EXPECT_EQ(outcome.exitCode, -1) << arguments.size();
        EXPECT_EQ(outcome.standardError, UsageFor(folder.Path("eval.exe"))) << arguments.size();
        EXPECT_EQ(outcome.standardOutput, "");
    }
    // Nothing was started: no storage folder was made.
    EXPECT_FALSE(folder.Exists("__KVEData"));
}

TEST(EvalUsage, FourWordsAreTheMost) {
    EvalFolder folder;
    folder.Write("q.jinter", "Q: 1 + 1\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), "x", "y", "z", "Jinter"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(folder.Read("a.jinter"), "Q: 1 + 1\r\nA: 2\r\n\r\n");
}

struct EngineCase {
    EvalFolder::Engine engine;
    const char* message;
};

TEST(EvalEngine, AMissingOrBrokenEngineEndsTheRunWithTheLoadersMessage) {
    const EngineCase cases[] = {
        {EvalFolder::NoLibraryFolder, engineMissing},
        {EvalFolder::WrongVersionEngine, engineInvalid},
        {EvalFolder::IncompleteEngine, engineCorrupt},
    };
    for (const EngineCase& c : cases) {
        EvalFolder folder(c.engine);
        folder.Write("q.jinter", "Q: 1\r\n");
        for (const char* mode : {"Jinter", "EvalXML"}) {
            EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), mode});
            EXPECT_EQ(outcome.exitCode, -2) << c.message;
            EXPECT_EQ(outcome.standardError, TextMode(std::string(c.message) + "\n"));
            EXPECT_EQ(outcome.standardOutput, "");
            EXPECT_FALSE(folder.Exists("a.jinter"));
        }
    }
}

TEST(EvalEngine, ABrokenInspectorLibraryIsReportedAndTheRunGoesOn) {
    EvalFolder folder;
    folder.Write("KVELib\\Inspectors\\Broken.dll", "not a library");
    folder.Write("q.jinter", "Q: 6 * 7\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError,
              TextMode("'" + folder.Path("KVELib\\Inspectors\\Broken.dll") + "'\nis not a valid Inspector Library.\n"));
    EXPECT_EQ(folder.Read("a.jinter"), "Q: 6 * 7\r\nA: 42\r\n\r\n");
}

} // namespace

namespace {

struct QuestionCase {
    const char* name;
    std::string question;
    std::string answer;
};

// The question-file pipeline as eval runs it: errors shown, no times, no
// types.
const QuestionCase questionCases[] = {
    {"KeyXRelevantWhenIsAQuestion", "x-relevant-when: 2 * 3\r\n", "Q: 2 * 3\r\nA: 6\r\n\r\n"},
    {"KeyQWithBlankBeforeColonIsCopied", "q : 1\r\n", "q :1\r\n"},
    {"LeadingBlanksOfAQuestionAreNotSent", "Q: \t  \"x\" & \"y\"\r\n", "Q: \"x\" & \"y\"\r\nA: xy\r\n\r\n"},
    {"ContinuedQuestionIsOneQuestion", "Q: 1 +\r\n\t2\r\n", "Q: 1 + 2\r\nA: 3\r\n\r\n"},
    {"OldAnswersAndTheirContinuationsDisappear", "Q: 1\r\nA: 7\r\n  more\r\nE: old\r\nT: 5\r\n\r\n\r\n\r\n",
     "Q: 1\r\nA: 1\r\n\r\n"},
    {"OldTypeLineIsCopiedWithoutItsBlank", "Q: 1\r\nA: 1\r\nI: integer\r\n\r\n",
     "Q: 1\r\nA: 1\r\n\r\nI:integer\r\n\r\n"},
    {"ValueEscapes", "Q: \"a%0d%0ab%25\"\r\n", "Q: \"a%0d%0ab%25\"\r\nA: a%0d%0ab%25\r\n\r\n"},
    {"CopiedLineLosesBlanksAfterItsKey", "Note:    kept\r\n", "Note:kept\r\n"},
    {"EmptySource", "", ""},
    {"LastQuestionWithoutLineEnd", "Q: 2 + 2", "Q: 2 + 2\r\nA: 4\r\n\r\n"},
    {"BlankOnlyLineAppendsOneBlank", "Q: 1 +\r\n   \r\n\t3\r\n", "Q: 1 +  3\r\nA: 4\r\n\r\n"},
    {"ParseErrorIsAnErrorLine", "Q: 1 +\r\n", "Q: 1 +\r\nE: This expression could not be parsed.\r\n\r\n"},
    {"EvaluationErrorIsAnErrorLine", "Q: 2 / 0\r\n",
     "Q: 2 / 0\r\nE: The expression could not be evaluated: class DivisionByZeroError\r\n\r\n"},
    {"LineEndsOfEveryKind", "Q: 1\rQ: 2\nQ: 3\n\rQ: 4",
     "Q: 1\r\nA: 1\r\n\r\nQ: 2\r\nA: 2\r\n\r\nQ: 3\r\nA: 3\r\n\r\nQ: 4\r\nA: 4\r\n\r\n"},
    {"ShortLastLineWithoutColon", "Q: 1\r\nend", "Q: 1\r\nA: 1\r\n\r\nend"},
    {"LastCopiedLineWithoutLineEnd", "Foo:  bar", "Foo:bar"},
};

class EvalQuestionFile : public testing::TestWithParam<QuestionCase> {};

TEST_P(EvalQuestionFile, AnswersAsThePipelineDoes) {
    EvalFolder folder;
    folder.Write("q.jinter", GetParam().question);
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(outcome.standardOutput, "");
    EXPECT_EQ(folder.Read("a.jinter"), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Pipeline, EvalQuestionFile, testing::ValuesIn(questionCases),
                         [](const testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

TEST(EvalWords, TypesAndTimesInAnyCase) {
    EvalFolder folder;
    folder.Write("q.jinter", "Q: 1 + 1\r\n");
    for (const char* word : {"Types", "TYPES", "types", "tYpEs"}) {
        EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), word});
        EXPECT_EQ(outcome.exitCode, 0) << word;
        EXPECT_EQ(folder.Read("a.jinter"), "Q: 1 + 1\r\nA: 2\r\nI: integer\r\n\r\n") << word;
    }
    for (const char* word : {"Times", "TIMES", "times"}) {
        EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), word, "Types"});
        EXPECT_EQ(outcome.exitCode, 0) << word;
        const std::string answer = folder.Read("a.jinter");
        const std::string head = "Q: 1 + 1\r\nA: 2\r\nT: ";
        const std::string tail = "\r\nI: integer\r\n\r\n";
        ASSERT_GT(answer.size(), head.size() + tail.size()) << answer;
        EXPECT_EQ(answer.substr(0, head.size()), head);
        EXPECT_EQ(answer.substr(answer.size() - tail.size()), tail);
        const std::string micros = answer.substr(head.size(), answer.size() - head.size() - tail.size());
        EXPECT_EQ(micros.find_first_not_of("0123456789"), std::string::npos) << micros;
    }
    // Other words, "Jinter" among them, change nothing.
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter"), "Jinter", "Type", "Timess"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(folder.Read("a.jinter"), "Q: 1 + 1\r\nA: 2\r\n\r\n");
}

TEST(EvalQuestionMode, ASourceMayBeItsOwnDestination) {
    EvalFolder folder;
    folder.Write("q.jinter", "Q: 3 * 3\r\nA: old\r\n\r\nQ: \"x\"\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("q.jinter")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(folder.Read("q.jinter"), "Q: 3 * 3\r\nA: 9\r\n\r\nQ: \"x\"\r\nA: x\r\n\r\n");
    // The same file named in another letter case and through "." is the same file.
    outcome = folder.Run({folder.Path("Q.JINTER"), folder.Path(".\\q.jinter"), "Types"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(folder.Read("q.jinter"), "Q: 3 * 3\r\nA: 9\r\nI: integer\r\n\r\nQ: \"x\"\r\nA: x\r\nI: string\r\n\r\n");
}

TEST(EvalQuestionMode, AnUnreadableSourceIsAnEvaluateFailureAndLeavesTheDestination) {
    EvalFolder folder;
    folder.Write("a.jinter", "kept\r\n");
    folder.MakeFolder("sub");
    for (const char* source : {"missing.jinter", "sub"}) {
        EvalOutcome outcome = folder.Run({folder.Path(source), folder.Path("a.jinter")});
        EXPECT_EQ(outcome.exitCode, -3) << source;
        EXPECT_EQ(outcome.standardError, "evaluate failure\r\n") << source;
        EXPECT_EQ(folder.Read("a.jinter"), "kept\r\n") << source;
    }
}

} // namespace

namespace {

const std::string responseHead = "<?xml version=\"1.0\"?>\r\n<KVEClientComplianceResponse Version=\"1.0\">\r\n";
const std::string responseTail = "</KVEClientComplianceResponse>";

std::string ResponseItemText(const std::string& designator, const std::string& result,
                             const std::string& description = "", const std::string& comment = "") {
    return "\t<ResponseItem>\r\n\t\t<Designator>" + designator + "</Designator>\r\n\t\t<Result>" + result +
           "</Result>\r\n\t\t<Description>" + description + "</Description>\r\n\t\t<Comment>" + comment +
           "</Comment>\r\n\t</ResponseItem>\r\n";
}

std::string Document(const std::string& items) {
    return "<?xml version=\"1.0\"?>\r\n<KVEClientComplianceDocument Version=\"1.0\">\r\n" + items +
           "</KVEClientComplianceDocument>\r\n";
}

std::string Item(const std::string& designator, const std::string& expression, const std::string& more = "") {
    return "<ComplianceItem><Designator>" + designator + "</Designator><Expression>" + expression + "</Expression>" +
           more + "</ComplianceItem>\r\n";
}

const char* const allTrue = "All results were 'True'\r\n";
const char* const notAllTrue = "All results were not 'True'\r\n";

struct ComplianceCase {
    const char* name;
    std::string document;
    int exitCode;
    std::string response;
};

const ComplianceCase complianceCases[] = {
    {"RootWithoutItems", Document(""), 0,
     "<?xml version=\"1.0\"?>\r\n<KVEClientComplianceResponse Version=\"1.0\">" + responseTail},
    {"FieldsAreCopiedAndEscaped",
     Document(
         Item("D&amp;1", "1 = 1", "<Description>One &lt;and&gt; one</Description><Comment>\"c\" &#x41;</Comment>")),
     0, responseHead + ResponseItemText("D&amp;1", "True", "One &lt;and&gt; one", "\"c\" A") + responseTail},
    {"ThreeValuesGiveThreeItems", Document(Item("D", "(\"true\"; \"TRUE\"; \"True\")", "<Comment>k</Comment>")), 0,
     responseHead + ResponseItemText("D", "true", "", "k") + ResponseItemText("D", "TRUE", "", "k") +
         ResponseItemText("D", "True", "", "k") + responseTail},
    {"NoValueSpoilsNothing", Document(Item("A", "nothing") + Item("B", "true")), 0,
     responseHead + ResponseItemText("B", "True") + responseTail},
    {"TrueWithABlankIsNotTrue", Document(Item("D", "\"True \"")), -4,
     responseHead + ResponseItemText("D", "True ") + responseTail},
    {"FalseIsNotTrue", Document(Item("D", "1 = 2") + Item("E", "true")), -4,
     responseHead + ResponseItemText("D", "False") + ResponseItemText("E", "True") + responseTail},
    {"ParseErrorIsAnErrorItem", Document(Item("D", "1 +")), -4,
     responseHead + ResponseItemText("D", "Error: This expression could not be parsed.") + responseTail},
    {"EvaluationErrorIsAnErrorItem", Document(Item("D", "2 / 0") + Item("E", "true")), -4,
     responseHead + ResponseItemText("D", "Error: The expression could not be evaluated: class DivisionByZeroError") +
         ResponseItemText("E", "True") + responseTail},
    {"ItemWithoutExpressionSendsAnEmptyClause", Document("<ComplianceItem><Designator>D</Designator></ComplianceItem>"),
     -4, responseHead + ResponseItemText("D", "Error: This expression could not be parsed.") + responseTail},
    {"LastChildOfANameWinsAndOthersAreIgnored",
     Document("<ComplianceItem><Designator>old</Designator><Expression>1 = 2</Expression><Other>x</Other>"
              "<Designator>new</Designator><Expression>2 = 2</Expression></ComplianceItem>"),
     0, responseHead + ResponseItemText("new", "True") + responseTail},
    {"ItemNamedInAnotherCaseIsIgnored",
     Document("<complianceitem><Designator>D</Designator><Expression>1 = 2</Expression></complianceitem>" +
              Item("E", "true") + "<Other>x</Other>"),
     0, responseHead + ResponseItemText("E", "True") + responseTail},
    {"OnlyTheFieldsOwnTextCounts",
     Document("<ComplianceItem>x<Designator>D<b>inner</b>E</Designator><Expression>1 = 1</Expression>y"
              "</ComplianceItem>"),
     0, responseHead + ResponseItemText("DE", "True") + responseTail},
    {"ItemsDeeperThanTheRootsChildrenAreIgnored",
     Document("<Group>" + Item("G", "1 = 2") + "</Group>" + Item("E", "true")), 0,
     responseHead + ResponseItemText("E", "True") + responseTail},
    {"AnEndTagClosesTheInnermostElementWhateverItsName",
     Document("<ComplianceItem><Designator>D</x><Expression>1 = 1</y></ComplianceItem>"), 0,
     responseHead + ResponseItemText("D", "True") + responseTail},
    {"TheLastTopLevelElementIsTheRoot",
     "<KVEClientComplianceDocument>" + Item("A", "1 = 2") + "</KVEClientComplianceDocument>" +
         "<KVEClientComplianceDocument>" + Item("B", "true") + "</KVEClientComplianceDocument>",
     0, responseHead + ResponseItemText("B", "True") + responseTail},
    {"BytesAboveAsciiAreCharacterReferences", Document(Item("D", "\"\xC3\xA9\"")), -4,
     responseHead + ResponseItemText("D", "&#xc3;&#xa9;") + responseTail},
};

class EvalComplianceDocument : public testing::TestWithParam<ComplianceCase> {};

TEST_P(EvalComplianceDocument, WritesTheResponseByteForByte) {
    EvalFolder folder;
    folder.Write("c.xml", GetParam().document);
    EvalOutcome outcome = folder.Run({folder.Path("c.xml"), folder.Path("r.xml"), "EvalXML"});
    EXPECT_EQ(outcome.exitCode, GetParam().exitCode);
    EXPECT_EQ(outcome.standardError, GetParam().exitCode == 0 ? allTrue : notAllTrue);
    EXPECT_EQ(outcome.standardOutput, "");
    EXPECT_EQ(folder.Read("r.xml"), GetParam().response);
}

INSTANTIATE_TEST_SUITE_P(Compliance, EvalComplianceDocument, testing::ValuesIn(complianceCases),
                         [](const testing::TestParamInfo<ComplianceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EvalComplianceMode, TheWordInAnyCaseAndTimesAndTypesChangeNothing) {
    EvalFolder folder;
    folder.Write("c.xml", Document(Item("D", "1 + 1 = 2")));
    const std::string expected = responseHead + ResponseItemText("D", "True") + responseTail;
    const std::vector<std::vector<std::string>> words = {
        {"evalxml"}, {"EVALXML"}, {"Times", "eVaLxMl", "Types"}, {"Jinter", "EvalXML", "TIMES", "types"}};
    for (const std::vector<std::string>& list : words) {
        std::vector<std::string> arguments = {folder.Path("c.xml"), folder.Path("r.xml")};
        arguments.insert(arguments.end(), list.begin(), list.end());
        EvalOutcome outcome = folder.Run(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << list[0];
        EXPECT_EQ(outcome.standardError, allTrue);
        EXPECT_EQ(folder.Read("r.xml"), expected) << list[0];
    }
}

TEST(EvalComplianceMode, ADocumentMayBeItsOwnResponse) {
    EvalFolder folder;
    folder.Write("c.xml", Document(Item("D", "true")));
    EvalOutcome outcome = folder.Run({folder.Path("c.xml"), folder.Path("c.xml"), "EvalXML"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(folder.Read("c.xml"), responseHead + ResponseItemText("D", "True") + responseTail);
}

// Names as a user types them in a console: relative to the current folder,
// with and without a folder part, and a source onto itself.
struct RelativeNames {
    const char* current;
    const char* source;
    const char* destination;
    const char* written;
};

const RelativeNames relativeNames[] = {
    {nullptr, "source", "answer", "answer"},       {nullptr, ".\\source", ".\\answer", "answer"},
    {"sub", "..\\source", "..\\answer", "answer"}, {nullptr, "source", "source", "source"},
    {"sub", "..\\source", "..\\source", "source"},
};

TEST(EvalRelativeNames, BothModesWriteToNamesRelativeToTheCurrentFolder) {
    for (const RelativeNames& names : relativeNames) {
        EvalFolder folder;
        folder.MakeFolder("sub");
        folder.Write("source", "Q: 1 + 1\r\n");
        EvalOutcome outcome = folder.Run({names.source, names.destination}, names.current);
        EXPECT_EQ(outcome.exitCode, 0) << names.destination;
        EXPECT_EQ(outcome.standardError, "") << names.destination;
        EXPECT_EQ(folder.Read(names.written), "Q: 1 + 1\r\nA: 2\r\n\r\n") << names.destination;

        folder.Write("source", Document(Item("D", "true")));
        outcome = folder.Run({names.source, names.destination, "EvalXML"}, names.current);
        EXPECT_EQ(outcome.exitCode, 0) << names.destination;
        EXPECT_EQ(outcome.standardError, "All results were 'True'\r\n") << names.destination;
        EXPECT_EQ(folder.Read(names.written), responseHead + ResponseItemText("D", "True") + responseTail)
            << names.destination;
    }
}

TEST(EvalReadOnlyDestination, IsRefusedAndLeftAsItWasInBothModes) {
    // Under Wine as root the attribute is all that protects the file.
    for (const char* destination : {"answer", "source"}) {
        EvalFolder folder;
        const std::string document = Document(Item("D", "true"));
        folder.Write("source", "Q: 1 + 1\r\n");
        if (std::string(destination) != "source")
            folder.Write(destination, "protected");
        const std::string kept = folder.Read(destination);
        ASSERT_TRUE(SetFileAttributesA(folder.Path(destination).c_str(), FILE_ATTRIBUTE_READONLY));
        EvalOutcome outcome = folder.Run({"source", destination});
        EXPECT_EQ(outcome.exitCode, -3) << destination;
        EXPECT_EQ(outcome.standardError, "evaluate failure\r\n") << destination;
        EXPECT_EQ(folder.Read(destination), kept) << destination;

        SetFileAttributesA(folder.Path(destination).c_str(), FILE_ATTRIBUTE_NORMAL);
        folder.Write("source", document);
        if (std::string(destination) != "source")
            folder.Write(destination, "protected");
        SetFileAttributesA(folder.Path(destination).c_str(), FILE_ATTRIBUTE_READONLY);
        outcome = folder.Run({"source", destination, "EvalXML"});
        EXPECT_EQ(outcome.exitCode, -5) << destination;
        EXPECT_NE(outcome.standardError.find("\"" + std::string(destination) + "\""), std::string::npos)
            << outcome.standardError;
        EXPECT_EQ(folder.Read(destination), std::string(destination) == "source" ? document : "protected");
        EXPECT_NE(GetFileAttributesA(folder.Path(destination).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
        SetFileAttributesA(folder.Path(destination).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST(EvalComplianceMode, ADeeplyNestedDocumentIsReadAndAnswered) {
    EvalFolder folder;
    std::string nested;
    for (int i = 0; i < 50000; ++i)
        nested += "<n>";
    for (int i = 0; i < 50000; ++i)
        nested += "</n>";
    folder.Write("c.xml", Document(Item("D", "true") + nested));
    EvalOutcome outcome = folder.Run({"c.xml", "r.xml", "EvalXML"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, allTrue);
    EXPECT_EQ(folder.Read("r.xml"), responseHead + ResponseItemText("D", "True") + responseTail);
}

// The reader keeps only the items, not the document's elements: thirty
// million elements that are no items (which as a tree exhausted the heap)
// are read in passing and answered with an empty response.
TEST(EvalComplianceMode, ADocumentOfThirtyMillionElementsIsReadWithoutHoldingThem) {
    EvalFolder folder;
    std::string document = "<KVEClientComplianceDocument>";
    const std::string element = "<a/>";
    document.reserve(document.size() + 30000000 * element.size() + 64);
    for (int i = 0; i < 30000000; ++i)
        document += element;
    document += "</KVEClientComplianceDocument>";
    folder.Write("c.xml", document);
    document = std::string();
    EvalOutcome outcome = folder.Run({"c.xml", "r.xml", "EvalXML"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.standardError, allTrue);
    EXPECT_EQ(folder.Read("r.xml"),
              "<?xml version=\"1.0\"?>\r\n<KVEClientComplianceResponse Version=\"1.0\">" + responseTail);
}

TEST(EvalComplianceMode, ReadFailuresAreUnhandledExceptionsAndWriteNoResponse) {
    const std::string documents[] = {
        "<KVEClientComplianceResponse Version=\"1.0\"></KVEClientComplianceResponse>",
        "<kveclientcompliancedocument></kveclientcompliancedocument>",
        "",
        "no element at all",
        "<KVEClientComplianceDocument><ComplianceItem>",
    };
    for (const std::string& document : documents) {
        EvalFolder folder;
        folder.Write("c.xml", document);
        EvalOutcome outcome = folder.Run({folder.Path("c.xml"), folder.Path("r.xml"), "EvalXML"});
        EXPECT_EQ(outcome.exitCode, -5) << document;
        EXPECT_EQ(outcome.standardError, "Unhandled exception\r\n") << document;
        EXPECT_FALSE(folder.Exists("r.xml")) << document;
    }
}

TEST(EvalComplianceMode, FileErrorsAreReportedWithTheirText) {
    EvalFolder folder;
    folder.Write("c.xml", Document(Item("D", "true")));
    folder.MakeFolder("folder");
    const std::vector<std::vector<std::string>> runs = {
        {folder.Path("missing.xml"), folder.Path("r.xml")},
        {folder.Path("folder"), folder.Path("r.xml")},
        {folder.Path("c.xml"), folder.Path("no-such-folder\\r.xml")},
    };
    for (std::vector<std::string> arguments : runs) {
        arguments.push_back("EvalXML");
        EvalOutcome outcome = folder.Run(arguments);
        EXPECT_EQ(outcome.exitCode, -5) << arguments[0];
        const std::string head = "\r\nError: ";
        ASSERT_GT(outcome.standardError.size(), head.size() + 2) << outcome.standardError;
        EXPECT_EQ(outcome.standardError.substr(0, head.size()), head);
        EXPECT_EQ(outcome.standardError.substr(outcome.standardError.size() - 2), "\r\n");
        EXPECT_FALSE(folder.Exists("r.xml"));
    }
}

} // namespace

namespace {

const char* const fipsSetting = "_KVEClient_Cryptography_FipsMode";

// The client's FIPS-mode setting for the life of the object; absent for null.
class FipsModeSetting {
public:
    explicit FipsModeSetting(const char* value) {
        Remove();
        if (value) {
            EXPECT_TRUE(ClientSettings().SetString(fipsSetting, ConstData(value)));
        }
    }
    FipsModeSetting(const FipsModeSetting&) = delete;
    FipsModeSetting& operator=(const FipsModeSetting&) = delete;
    ~FipsModeSetting() { Remove(); }

private:
    static void Remove() { ClientSettingStore().DeleteSetting(ConstData("Client"), ConstData(fipsSetting)); }
};

// A site masthead: a multipart/signed message around the masthead's
// multipart/related part, whose header holds the FIPS request.
std::string Masthead(const char* fipsValue) {
    return "Content-Type: multipart/signed; protocol=\"application/pkcs7-signature\"; micalg=sha1; "
           "boundary=\"sig\"\r\n\r\n--sig\r\n"
           "Content-Type: multipart/related; type=\"Application/x-Sarnic-Site-Masthead\"; boundary=\"rel\"\r\n"
           "X-KVE-Require-FIPS-Cryptography: " +
           std::string(fipsValue) +
           "\r\n\r\n--rel\r\nContent-Type: text/plain\r\n\r\nsite\r\n--rel--\r\n"
           "\r\n--sig\r\nContent-Type: application/pkcs7-signature\r\n\r\nMIIBsignature\r\n--sig--\r\n";
}

const char* const fipsQuestions = "Q: fips mode requested\r\nQ: fips mode request text\r\nQ: fips mode\r\n";

std::string FipsAnswers(const char* requested, const std::string& text) {
    return std::string("Q: fips mode requested\r\nA: ") + requested + "\r\n\r\nQ: fips mode request text\r\n" + text +
           "\r\nQ: fips mode\r\nA: False\r\n\r\n";
}

enum MastheadKind { NoMasthead, MastheadFolder, MastheadAsking, MastheadNotAsking };

// The program folders hold no FIPS provider, so every switch into FIPS mode
// is refused.
struct FipsCase {
    const char* name;
    const char* setting;
    MastheadKind masthead;
    int exitCode;
    const char* requested;
    const char* requestText;
};

const char* const optionalRefused = "A: Cryptographic module failed to enter optional FIPS mode:";

const FipsCase fipsCases[] = {
    {"NothingSaysFips", nullptr, NoMasthead, 0, "False", ""},
    {"MastheadFolderIsNoMasthead", nullptr, MastheadFolder, 0, "False", ""},
    {"MastheadNotAsking", nullptr, MastheadNotAsking, 0, "False", ""},
    {"MastheadAskingIsOptional", nullptr, MastheadAsking, 0, "True", optionalRefused},
    {"RequiredIsMandatory", "Required", NoMasthead, -1, nullptr, nullptr},
    {"RequiredInAnyCase", "rEQUIRED", MastheadNotAsking, -1, nullptr, nullptr},
    {"RequiredOverMasthead", "required", MastheadAsking, -1, nullptr, nullptr},
    {"NoneOverMasthead", "NONE", MastheadAsking, 0, "False", ""},
    {"NoneWithoutMasthead", "none", NoMasthead, 0, "False", ""},
    {"OtherTextLeavesItToTheMasthead", "sometimes", MastheadAsking, 0, "True", optionalRefused},
    {"OtherTextWithoutMasthead", "sometimes", NoMasthead, 0, "False", ""},
    {"LongTextLeavesItToTheMasthead", "required required required requ", MastheadAsking, 0, "True", optionalRefused},
};

class EvalFipsSelection : public testing::TestWithParam<FipsCase> {};

TEST_P(EvalFipsSelection, FollowsTheSettingThenTheMasthead) {
    const FipsCase& c = GetParam();
    FipsModeSetting setting(c.setting);
    EvalFolder folder;
    if (c.masthead == MastheadFolder)
        folder.MakeFolder("ActionSite.vmst");
    else if (c.masthead != NoMasthead)
        folder.Write("ActionSite.vmst", Masthead(c.masthead == MastheadAsking ? "1" : "0"));
    folder.Write("q.jinter", fipsQuestions);
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter")});
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    // A failed start is silent.
    EXPECT_EQ(outcome.standardError, "");
    if (c.exitCode != 0) {
        EXPECT_FALSE(folder.Exists("a.jinter"));
        return;
    }
    const std::string answer = folder.Read("a.jinter");
    if (*c.requestText) {
        const std::string head = std::string("Q: fips mode requested\r\nA: ") + c.requested +
                                 "\r\n\r\nQ: fips mode request text\r\n" + c.requestText;
        EXPECT_EQ(answer.substr(0, head.size()), head);
        const std::string tail = "\r\n\r\nQ: fips mode\r\nA: False\r\n\r\n";
        ASSERT_GT(answer.size(), head.size() + tail.size());
        EXPECT_EQ(answer.substr(answer.size() - tail.size()), tail);
    } else {
        EXPECT_EQ(answer, FipsAnswers(c.requested, "A: \r\n"));
    }
}

INSTANTIATE_TEST_SUITE_P(Fips, EvalFipsSelection, testing::ValuesIn(fipsCases),
                         [](const testing::TestParamInfo<FipsCase>& info) { return std::string(info.param.name); });

// Start-up failures meet the same handlers as the evaluation.
TEST(EvalStartUp, AnUnreadableMastheadEndsTheRunWithItsMessage) {
    FipsModeSetting setting(nullptr);
    EvalFolder folder;
    folder.Write("ActionSite.vmst", "Content-Type: text/plain\r\n\r\nnot signed\r\n");
    folder.Write("q.jinter", "Q: 1\r\n");
    EvalOutcome outcome = folder.Run({folder.Path("q.jinter"), folder.Path("a.jinter")});
    EXPECT_EQ(outcome.exitCode, -5);
    EXPECT_EQ(outcome.standardError, "\r\nError: class NotASignedMessage\r\n");
    EXPECT_FALSE(folder.Exists("a.jinter"));
}

} // namespace

namespace {

// A folder of the Linux tree as Wine shows it: on drive Z:.
std::string LinuxFolder(const char* path) {
    std::string text = std::string("Z:") + path;
    for (char& c : text) {
        if (c == '/')
            c = '\\';
    }
    return text;
}

struct ExampleCase {
    const char* source;
    const char* answer;
    const char* word;
    int exitCode;
};

TEST(EvalExamples, TheDemosExamplesGiveTheirGoldenAnswers) {
    const ExampleCase cases[] = {
        {"questions.jinter", "questions.answers.jinter", "Types", 0},
        {"errors.jinter", "errors.answers.jinter", "Types", 0},
        {"compliance.xml", "compliance.response.xml", "EvalXML", -4},
    };
    const std::string examples = LinuxFolder(KVE_EXAMPLES_DIR);
    const std::string golden = LinuxFolder(KVE_GOLDEN_DIR);
    for (const ExampleCase& c : cases) {
        EvalFolder folder;
        EvalOutcome outcome = folder.Run({examples + "\\" + c.source, folder.Path(c.answer), c.word});
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.source;
        EXPECT_EQ(folder.Read(c.answer), ReadTestFile(golden + "\\" + c.answer)) << c.source;
    }
}

} // namespace
