#include "framework/base/CString.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CString, FindAndReverseFind) {
    const CString text("a.b.c");
    struct Case {
        const char* needle;
        int start;
        int expected;
    };
    const Case cases[] = {{".", 0, 1}, {".", 2, 3}, {".", 4, -1}, {"b.c", 0, 2},
                          {"", 5, 5},  {"", 6, -1}, {"x", 0, -1}, {"a", -1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, text.Find(c.needle, c.start)) << c.needle << " from " << c.start;
    EXPECT_EQ(3, text.Find('.', 2));
    EXPECT_EQ(-1, text.Find('.', 5));
    EXPECT_EQ(3, text.ReverseFind('.'));
    EXPECT_EQ(-1, text.ReverseFind('x'));
}

TEST(CString, LeftMidRightClampTheirArguments) {
    const CString text("hello");
    EXPECT_STREQ("he", text.Left(2));
    EXPECT_STREQ("hello", text.Left(99));
    EXPECT_STREQ("", text.Left(-1));
    EXPECT_STREQ("llo", text.Mid(2));
    EXPECT_STREQ("", text.Mid(9));
    EXPECT_STREQ("hello", text.Mid(-3));
    EXPECT_STREQ("el", text.Mid(1, 2));
    EXPECT_STREQ("ello", text.Mid(1, 99));
    EXPECT_STREQ("lo", text.Right(2));
    EXPECT_STREQ("hello", text.Right(9));
}

TEST(CString, InsertDeleteReturnTheNewLength) {
    CString text("ace");
    EXPECT_EQ(4, text.Insert(1, 'b'));
    EXPECT_EQ(5, text.Insert(3, "d"));
    EXPECT_STREQ("abcde", text);
    EXPECT_EQ(7, text.Insert(99, "fg"));
    EXPECT_EQ(8, text.Insert(-1, "_"));
    EXPECT_STREQ("_abcdefg", text);
    EXPECT_EQ(5, text.Delete(0, 3));
    EXPECT_STREQ("cdefg", text);
    EXPECT_EQ(3, text.Delete(3, 99));
    EXPECT_EQ(3, text.Delete(7));
    EXPECT_STREQ("cde", text);
}

TEST(CString, ReplaceIsLeftToRightAndNonOverlapping) {
    struct Case {
        const char* text;
        const char* oldText;
        const char* newText;
        int count;
        const char* result;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", 1, "ba"}, {"\r\n\r\n", "\r\n", "\n", 2, "\n\n"}, {"abc", "", "x", 0, "abc"},
        {"abc", "b", "", 1, "ac"},   {"abab", "ab", "abab", 2, "abababab"}, {"", "a", "b", 0, ""}};
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(c.count, text.Replace(c.oldText, c.newText)) << c.text;
        EXPECT_STREQ(c.result, text) << c.text;
    }
    CString text("a-b-c");
    EXPECT_EQ(2, text.Replace('-', '+'));
    EXPECT_STREQ("a+b+c", text);
}

TEST(CString, FormatAndConcatenation) {
    CString text;
    text.Format("Edit %d", 3);
    EXPECT_STREQ("Edit 3", text);
    text.Format("%s", "");
    EXPECT_TRUE(text.IsEmpty());
    const std::string longText(5000, 'x');
    text.Format("<%s>", longText.c_str());
    EXPECT_EQ(5002, text.GetLength());
    text.AppendFormat("%u", 7u);
    EXPECT_EQ('7', text[5002]);

    CString a("a");
    EXPECT_STREQ("ab", a + "b");
    EXPECT_STREQ("ba", "b" + a);
    EXPECT_STREQ("ac", a + 'c');
    EXPECT_STREQ("ca", 'c' + a);
    EXPECT_STREQ("aa", a + a);
    a += a;
    a += "b";
    a += 'c';
    EXPECT_STREQ("aabc", a);
    EXPECT_STREQ("", CString(static_cast<const char*>(nullptr)));
}

TEST(CString, Comparisons) {
    EXPECT_TRUE(CString("abc") == "abc");
    EXPECT_TRUE("abc" == CString("abc"));
    EXPECT_TRUE(CString("abc") != CString("abd"));
    EXPECT_TRUE(CString("abc") < CString("abd"));
    EXPECT_TRUE(CString("b") > CString("abc"));
    EXPECT_TRUE(CString("") < CString("a"));
    EXPECT_EQ(0, CString("ABC").CompareNoCase("abc"));
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_GT(CString("abcd").CompareNoCase("ABC"), 0);
    // Bytes above 127 order after ASCII, as unsigned bytes.
    EXPECT_LT(CString("z").Compare("\xe4"), 0);
}

TEST(CString, MakeLowerLeavesTrailBytesOfDoubleByteCharactersAlone) {
    CString text("ABC\x82X\xc4");
    text.MakeLower();
    EXPECT_STREQ("abc\x82x\xc4", text);

    CString::SetLeadByteTest([](unsigned char c) { return c >= 0x81 && c <= 0x9f; });
    CString doubleByte("A\x82\x41Z");
    doubleByte.MakeLower();
    EXPECT_STREQ("a\x82\x41z", doubleByte);
    doubleByte.MakeUpper();
    EXPECT_STREQ("A\x82\x41Z", doubleByte);
    // A lead byte at the end has no trail byte to skip.
    CString dangling("A\x82");
    dangling.MakeLower();
    EXPECT_STREQ("a\x82", dangling);
    CString::SetLeadByteTest(nullptr);
}

TEST(CString, GetBufferAndReleaseBuffer) {
    CString text("ab");
    char* buffer = text.GetBuffer(10);
    EXPECT_STREQ("ab", buffer);
    std::strcpy(buffer, "written");
    text.ReleaseBuffer();
    EXPECT_STREQ("written", text);
    EXPECT_EQ(7, text.GetLength());

    text.GetBuffer(0)[0] = 'W';
    text.ReleaseBuffer(3);
    EXPECT_STREQ("Wri", text);

    std::strcpy(text.GetBufferSetLength(5), "12345");
    text.ReleaseBuffer();
    EXPECT_STREQ("12345", text);

    CString empty;
    EXPECT_STREQ("", empty.GetBuffer());
    empty.ReleaseBuffer();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CString, Trim) {
    const char* cases[][2] = {{"  a b \r\n", "a b"}, {" \t ", ""}, {"", ""}, {"x", "x"}};
    for (auto& c : cases) {
        CString text(c[0]);
        EXPECT_STREQ(c[1], text.Trim());
    }
}
