#include "foundation/RequirementFailure.h"

#include "foundation/LogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Accepts "critical" only and keeps the texts it is given.
class CriticalWriter : public LogWriter {
public:
    bool IsEnabled(const std::string& category) override { return category == "critical"; }
    std::string FormatLine(const std::string&, const std::string& text) override { return text; }
    void Write(const std::vector<std::string>& written) override {
        lines.insert(lines.end(), written.begin(), written.end());
    }

    std::vector<std::string> lines;
};

std::string MessageOf(const char* file, int line, const char* message) {
    try {
        RequirementFailed(file, line, message);
    } catch (const RequirementFailure& failure) {
        return failure.what();
    }
    return "<no failure>";
}
} // namespace

TEST(FileNameTail, KeepsThePartAfterTheLastSeparatorOfEitherKind) {
    struct {
        const char* path;
        const char* tail;
    } const cases[] = {
        {"src/ui\\Tab.x", "Tab.x"}, {"a\\b/c.cpp", "c.cpp"}, {"plain.h", "plain.h"}, {"dir/", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(c.tail, FileNameTail(c.path)) << c.path;
}

TEST(RequirementFailed, ThrowsWithTheFileTailAndLine) {
    EXPECT_EQ("Requirement failure at Tab.x:99 ( m )", MessageOf("src/ui\\Tab.x", 99, "m"));
    EXPECT_EQ("Requirement failure at f.cpp:1 (  )", MessageOf("f.cpp", 1, ""));
}

TEST(RequirementFailed, LogsUnderCriticalBeforeThrowing) {
    CriticalWriter writer;
    LogManager::Instance().AddWriter(writer);
    MessageOf("src/ui\\Tab.x", 99, "not logged while stopped");
    StartLogging();
    EXPECT_EQ("Requirement failure at Tab.x:99 ( m )", MessageOf("src/ui\\Tab.x", 99, "m"));
    StopLogging();
    LogManager::Instance().RemoveWriter(writer);
    EXPECT_EQ(std::vector<std::string>{"REQUIREMENT FAILURE: m (Tab.x:99)"}, writer.lines);
}
