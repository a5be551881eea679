// The question-and-answer tab over the examples' question files with the
// stand-in engine, against eval's pipeline on the same files.
#include "debugger/tabs/questions/JinterViewType.h"

#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include "enginehost/ClientStorage.h"
#include "enginehost/JinterFile.h"
#include "enginehost/tests/EngineTesting.h"

#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            bytes.append(buffer, got);
        std::fclose(in);
    }
    return bytes;
}

std::string WithoutCr(std::string text) {
    std::string kept;
    for (char c : text)
        if (c != '\r')
            kept += c;
    return kept;
}

// The answer lines of an answered text, in order.
std::vector<std::string> AnswerLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.compare(0, 3, "A: ") == 0 || line.compare(0, 3, "E: ") == 0)
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class QuestionFileTest : public EngineStorageTest {
protected:
    void SetUp() override {
        EngineStorageTest::SetUp();
        window.splitter.ShowWindow(SW_HIDE);
        tab = new CJinterViewType;
        CRect client;
        window.frame.GetClientRect(&client);
        RECT area = {0, 0, client.right, client.bottom};
        ASSERT_TRUE(tab->Create(&window.frame, area));
        tab->ShowWindow(SW_SHOW);
        tab->Pane()->GetHostedView()->SendMessage(WM_INITIALUPDATE);
        PumpMessages();
    }
    void TearDown() override {
        tab->DestroyWindow();
        window.splitter.ShowWindow(SW_SHOW);
        EngineStorageTest::TearDown();
    }
    // The answered file of eval's pipeline, with LF line breaks.
    std::string PipelineAnswers(const char* name) {
        const std::string source = std::string(KVE_EXAMPLES_DIR) + "/" + name;
        const std::string answers = folder.File("answers.jinter");
        EXPECT_TRUE(ProcessJinterFile(source.c_str(), answers.c_str(), true, false, true, false));
        return WithoutCr(ReadBytes(answers));
    }

    PaneWindow& window = PaneWindow::Shared();
    CJinterViewType* tab = nullptr;
};

TEST_F(QuestionFileTest, TheTabAnswersAsEvalDoes) {
    for (const char* name : {"questions.jinter", "errors.jinter"}) {
        const std::string questions = ReadBytes(std::string(KVE_EXAMPLES_DIR) + "/" + name);
        ASSERT_FALSE(questions.empty()) << name;
        tab->SetText(questions.c_str());
        tab->Evaluate();
        const std::string answered = tab->Editor()->GetText(true).GetString();
        std::vector<std::string> expected = AnswerLines(PipelineAnswers(name));
        if (std::string(name) == "questions.jinter") {
            // eval joins the indented line that follows a question to it; the
            // tab answers each question line as it stands.
            ASSERT_EQ("A: 3", expected.back());
            expected.back() = "E: This expression could not be parsed.";
        }
        EXPECT_EQ(expected, AnswerLines(answered)) << name;
        // Again: the same text.
        tab->Evaluate();
        EXPECT_EQ(answered, std::string(tab->Editor()->GetText(true).GetString())) << name;
    }
    window.Showcase();
}

} // namespace
