#include "jinter/JinterCommandLine.h"

#include <gtest/gtest.h>

namespace {

struct CommandLineCase {
    std::vector<std::string> words;
    const char* document;
    const char* subject;
    const char* address;
};

const CommandLineCase commandLineCases[] = {
    {{"/s", "Hello", "x.jinter", "/a", "me"}, "x.jinter", "Hello", "me"},
    {{"/x", "a.jinter"}, "a.jinter", "", ""},
    {{"/S", "/x", "Subject", "/A", "you"}, "", "Subject", "you"},
    {{"one.jinter", "two.jinter"}, "two.jinter", "", ""},
    {{"/s", "first", "/s", "second"}, "", "second", ""},
    {{"/s"}, "", "", ""},
    {{}, "", "", ""},
};

TEST(JinterCommandLine, SplitsDocumentSubjectAndAddress) {
    for (const CommandLineCase& item : commandLineCases) {
        JinterCommandLine parsed = ParseJinterCommandLine(item.words);
        EXPECT_EQ(item.document, parsed.document);
        EXPECT_EQ(item.subject, parsed.mailSubject);
        EXPECT_EQ(item.address, parsed.mailAddress);
    }
}

} // namespace
