#include "jinter/MailForm.h"

#include "JinterTestSupport.h"
#include "jinter/JinterWindow.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase {
    const char* text;
    const char* encoded;
};

const EncodingCase encodingCases[] = {
    {"Q 1", "Q%201"},
    {"line\r\nend", "line%0D%0Aend"},
    {"100% & more", "100%25%20%26%20more"},
    {"a#b", "a%23b"},
    {"who?x=y", "who%3Fx%3Dy"},
    {"\"<>[]\\^`{|}", "%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D"},
    {"\x7f\xe9\x01", "%7F%E9%01"},
    {"me@example.org", "me@example.org"},
    {"a-b._~!$'()*+,;:/", "a-b._~!$'()*+,;:/"},
    {"", ""},
};

TEST(PercentEncodeAppend, EscapesEveryByteNotAllowedRawInMailtoLinks) {
    for (const EncodingCase& item : encodingCases) {
        std::string encoded = "start:";
        PercentEncodeAppend(item.text, encoded);
        EXPECT_EQ(std::string("start:") + item.encoded, encoded) << item.text;
    }
    std::string untouched = "x";
    PercentEncodeAppend(nullptr, untouched);
    EXPECT_EQ("x", untouched);
}

TEST(MailCommandLine, PutsTheLinkInPlaceOfTheMarker) {
    EXPECT_EQ("mailto:me@example.org?subject=Q%201&body=X", BuildMailLink("me@example.org", "Q 1", "X"));
    EXPECT_EQ("mailto:?subject=Q%201", BuildMailLink("", "Q 1", ""));
    EXPECT_EQ("\"C:\\mail.exe\" \"mailto:a\" /x %1", BuildMailCommandLine("\"C:\\mail.exe\" \"%1\" /x %1", "mailto:a"));
    EXPECT_EQ("C:\\mail.exe mailto:a", BuildMailCommandLine("C:\\mail.exe", "mailto:a"));
}

// Registers the recorder as the mailto handler of the test prefix for the life
// of the fixture and restores the handler that was there.
class MailFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        char previous[MAX_PATH] = {};
        LONG size = sizeof previous;
        hadHandler = RegQueryValueA(HKEY_CLASSES_ROOT, handlerKey, previous, &size) == ERROR_SUCCESS;
        previousHandler = previous;
        char program[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, program, sizeof program);
        std::string folder(program);
        folder.resize(folder.rfind('\\'));
        folder.resize(folder.rfind('\\'));
        recorder = folder + "\\test-fixtures\\jinter\\MailRecorder.exe";
        ASSERT_TRUE(TestPathExists(recorder)) << recorder;
        std::string command = "\"" + recorder + "\" \"%1\"";
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueA(HKEY_CLASSES_ROOT, handlerKey, REG_SZ, command.c_str(), 0));
        record = folder_.File("commandline.txt");
        eventName = "KveMailRecorder" + std::to_string(GetCurrentProcessId());
        done = CreateEventA(nullptr, TRUE, FALSE, eventName.c_str());
        SetEnvironmentVariableA("KVE_MAIL_RECORD", record.c_str());
        SetEnvironmentVariableA("KVE_MAIL_DONE", eventName.c_str());
    }
    void TearDown() override {
        if (hadHandler)
            RegSetValueA(HKEY_CLASSES_ROOT, handlerKey, REG_SZ, previousHandler.c_str(), 0);
        else
            RegDeleteTreeA(HKEY_CLASSES_ROOT, "mailto");
        CloseHandle(done);
        SetEnvironmentVariableA("KVE_MAIL_RECORD", nullptr);
        SetEnvironmentVariableA("KVE_MAIL_DONE", nullptr);
    }
    // The recorded command line, once the recorder has finished.
    std::string Recorded() {
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(done, 60000));
        return ReadTestFile(record);
    }

    static constexpr const char* handlerKey = "mailto\\shell\\open\\command";
    bool hadHandler = false;
    std::string previousHandler;
    std::string recorder, record, eventName;
    HANDLE done = nullptr;
    TestFolder folder_;
    FakePrompter prompter;
};

TEST_F(MailFormTest, StartsTheRegisteredProgramWithTheLink) {
    ASSERT_TRUE(SendMailForm(nullptr, "me@example.org", "Q 1", "X", prompter, SystemMailHandlerKey()));
    EXPECT_EQ("\"" + recorder + "\" \"mailto:me@example.org?subject=Q%201&body=X\"", Recorded());
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MailFormTest, TheWindowSendsItsWholeDocument) {
    FakeServices services;
    JinterWindow window(GetModuleHandleA(nullptr), services, prompter);
    ASSERT_TRUE(window.Create());
    window.SetMailFields("me@example.org", "Report #2");
    SetWindowTextA(window.Editor(), "Q: a & b #1\r\nA: 100%");
    SendMessageA(window.Window(), WM_COMMAND, 32775, 0);
    EXPECT_EQ("\"" + recorder +
                  "\" \"mailto:me@example.org?subject=Report%20%232&body=Q:%20a%20%26%20b%20%231%0D%0AA:%20100%25\"",
              Recorded());
    DestroyWindow(window.Window());
    DrainMessages();
}

TEST_F(MailFormTest, AsksBeforeSendingALongCommandLine) {
    std::string body(11000, '\n');
    prompter.answer = IDNO;
    EXPECT_FALSE(SendMailForm(nullptr, "", "", body.c_str(), prompter, SystemMailHandlerKey()));
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("The message length may exceed limits, send anyway?", prompter.messages[0]);
    EXPECT_FALSE(TestPathExists(record));
}

TEST_F(MailFormTest, WithoutAHandlerNothingHappens) {
    std::string missing = "Software\\KorvaneTests\\NoMailHandler" + std::to_string(GetCurrentProcessId());
    EXPECT_FALSE(SendMailForm(nullptr, "", "s", "b", prompter, MailHandlerKey{HKEY_CURRENT_USER, missing.c_str()}));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(MailFormTest, AProgramThatDoesNotStartIsReported) {
    std::string subkey = "Software\\KorvaneTests\\BrokenMailHandler" + std::to_string(GetCurrentProcessId());
    std::string command = "\"" + folder_.File("missing.exe") + "\" %1";
    RegSetValueA(HKEY_CURRENT_USER, subkey.c_str(), REG_SZ, command.c_str(), 0);
    EXPECT_FALSE(SendMailForm(nullptr, "", "s", "b", prompter, MailHandlerKey{HKEY_CURRENT_USER, subkey.c_str()}));
    RegDeleteTreeA(HKEY_CURRENT_USER, subkey.c_str());
    ASSERT_EQ(1u, prompter.messages.size());
    EXPECT_EQ("Unable to start mail application.", prompter.messages[0]);
}

} // namespace
