#include "network/DownloadResult.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TextCase {
    int32_t type;
    uint32_t systemCode;
    const char* text;
};

const TextCase TextCases[] = {
    {0, 0, "Success."},
    {3, 0, "Undefined error condition."},
    {4, 0, "User interupted process."},
    {5, 0, "Expected a directory listing. The 'location' in the masthead may be a web site."},
    {10, 0, "Server reports that the location does not exist."},
    {11, 0x800C0003, "Windows reports 'No Session' failure"},
    {12, 0x800C0010, "Windows reports 'Instantiate' failure"},
    {11, 0x800C0005, "Windows reports unknown failure (-2146697211)"},
    {12, 42, "Windows reports unknown failure (42)"},
    {13, 0x800C0003, "Windows reports unknown failure (-2146697213)"},
    {13, 5, "Windows reports unknown failure (5)"},
    {14, 0, "Local directory creation error."},
    {19, 0, "Korvane could not verify the authenticity of the site content."},
    {24, 0, "General transport failure."},
    {26, 0, "Socket hung error."},
    {27, 0, "Unknown Error Condition"},
    {-1, 0, "Unknown Error Condition"},
};

TEST(DownloadResultTest, TypeTextByTypeAndSystemCode) {
    for (const TextCase& c : TextCases) {
        DownloadResult result(c.type);
        result.systemCode = static_cast<int32_t>(c.systemCode);
        EXPECT_STREQ(c.text, result.TypeText().CStr()) << "type " << c.type;
    }
}

TEST(DownloadResultTest, DefaultIsUndefinedWithDefinedCodes) {
    DownloadResult result;
    EXPECT_EQ(3, result.type);
    EXPECT_EQ(0, result.systemCode);
    EXPECT_EQ(0, result.httpStatus);
    EXPECT_FALSE(result.httpStatusValid);
    EXPECT_STREQ("Undefined error condition.", result.FullText().CStr());
    // The socket transport's type-13 results are built without a code.
    EXPECT_STREQ("Windows reports unknown failure (0)", DownloadResult(13, "winsock error -23").TypeText().CStr());
}

TEST(DownloadResultTest, FullTextAddsDetailOnItsOwnLine) {
    DownloadResult result(24, "winsock error -9");
    EXPECT_STREQ("General transport failure.\r\nwinsock error -9", result.FullText().CStr());
    EXPECT_STREQ("Content length error.\r\nC:\\x", MakeContentLengthErrorResult("C:\\x").FullText().CStr());
    EXPECT_STREQ("", DownloadResult(2, static_cast<const char*>(nullptr)).Detail().CStr());
}

TEST(DownloadResultTest, OneLineTextKeepsTheDetailOnTheTypesLine) {
    struct Case {
        const char* detail;
        const char* text;
    };
    const Case cases[] = {
        {"", "General transport failure."},
        {"timed out", "General transport failure. timed out"},
        {"first\r\nsecond\n\nthird\r", "General transport failure. first second third "},
        {"\r\n", "General transport failure.  "},
    };
    for (const Case& c : cases) {
        const std::string text = DownloadResult(24, c.detail).OneLineText().CStr();
        EXPECT_EQ(c.text, text) << c.detail;
        EXPECT_EQ(std::string::npos, text.find_first_of("\r\n")) << c.detail;
    }
}

TEST(DownloadResultTest, Status304WinsWhateverTheType) {
    DownloadResult result(0);
    result.httpStatusValid = true;
    result.httpStatus = 304;
    EXPECT_STREQ("HTTP 304 Error (Cache prevents delivery of new data)", result.TypeText().CStr());
    result.httpStatusValid = false;
    EXPECT_STREQ("Success.", result.TypeText().CStr());
}

TEST(DownloadResultTest, FactoriesAndCopies) {
    EXPECT_TRUE(MakeSuccessResult().IsSuccess());
    EXPECT_TRUE(MakeInterruptedResult().IsInterrupted());
    DownloadResult source(11, "detail");
    source.systemCode = -5;
    source.httpStatusValid = true;
    source.httpStatus = 404;
    DownloadResult copy;
    copy = source;
    copy = copy;
    EXPECT_EQ(11, copy.type);
    EXPECT_EQ(-5, copy.systemCode);
    EXPECT_TRUE(copy.httpStatusValid);
    EXPECT_EQ(404, copy.httpStatus);
    EXPECT_STREQ("detail", copy.Detail().CStr());
}

} // namespace
