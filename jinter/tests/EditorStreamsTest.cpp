#include "jinter/EditorStreams.h"

#include "JinterTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// A hidden RichEdit 1.0 control, as the window makes it.
class EditorStreamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLibraryA("Riched32.dll");
        editor = CreateWindowExA(0, "RichEdit", "", WS_POPUP | ES_MULTILINE, 0, 0, 300, 200, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, editor);
        SendMessageA(editor, EM_EXLIMITTEXT, 0, 0x400000);
    }
    void TearDown() override { DestroyWindow(editor); }

    std::string Text() const {
        std::string text(static_cast<size_t>(GetWindowTextLengthA(editor)) + 1, '\0');
        text.resize(static_cast<size_t>(GetWindowTextA(editor, &text[0], static_cast<int>(text.size()))));
        return text;
    }
    StreamedIn Load(const std::string& content) {
        std::string path = folder.File("in.jinter");
        WriteTestFile(path, content);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        StreamedIn streamed = StreamFileIntoEditor(editor, file);
        std::fclose(file);
        return streamed;
    }

    HWND editor = nullptr;
    TestFolder folder;
};

// The bytes taken count the file, not the text the editor made of it.
TEST_F(EditorStreamsTest, TheBytesTakenAreTheFilesWhateverTheTextBecomes) {
    struct LoadCase {
        std::string content;
        std::string text;
    };
    std::string large;
    while (large.size() < 3 * 65536)
        large += "Q: " + std::to_string(large.size()) + "\r\n";
    const LoadCase cases[] = {{"Q: plain\r\n", "Q: plain\r\n"},
                              {"\xEF\xBB\xBFQ: bom\r\n", "Q: bom\r\n"},
                              {"\xEF\xBB\xBF", ""},
                              {"", ""},
                              {large, large}};
    for (const LoadCase& item : cases) {
        StreamedIn streamed = Load(item.content);
        EXPECT_FALSE(streamed.failed);
        EXPECT_EQ(static_cast<long long>(item.content.size()), streamed.bytes);
        EXPECT_TRUE(Text() == item.text) << item.content.substr(0, 20);
    }
}

// A snapshot puts back the text, the selection and the modify flag that a
// later load replaced.
TEST_F(EditorStreamsTest, ASnapshotRestoresTheDocumentALoadReplaced) {
    for (bool modified : {true, false}) {
        SetWindowTextA(editor, "Q: kept\r\nQ: also kept\r\n");
        CHARRANGE selected = {3, 7};
        SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selected));
        SendMessageA(editor, EM_SETMODIFY, modified ? TRUE : FALSE, 0);
        EditorSnapshot snapshot(editor);
        Load("Q: replacing\r\n");
        SendMessageA(editor, EM_SETMODIFY, modified ? FALSE : TRUE, 0);
        snapshot.Restore();
        EXPECT_EQ("Q: kept\r\nQ: also kept\r\n", Text());
        CHARRANGE selection = {};
        SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        EXPECT_EQ(3, selection.cpMin);
        EXPECT_EQ(7, selection.cpMax);
        EXPECT_EQ(modified, SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0);
    }
}

} // namespace
