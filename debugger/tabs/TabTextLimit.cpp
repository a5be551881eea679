#include "debugger/tabs/TabTextLimit.h"

namespace {

// The number in decimal with a comma between groups of three digits.
std::string Grouped(size_t number) {
    std::string digits = std::to_string(number);
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

const char batchAdvice[] =
    " Answer a file of that size with \"SarnicDebugger /e\", which writes its answers to a file.";

} // namespace

std::string FileTooLargeMessage(const std::string& path, size_t size) {
    return "The file \"" + path + "\" is " + Grouped(size) + " bytes, more than the " + Grouped(TabTextLimit) +
           " characters that a tab can hold, and was not opened." + batchAdvice;
}

std::string AnswersTooLargeMessage(const std::string& name, size_t size) {
    return "Answered, the text of \"" + name + "\" would be " + Grouped(size) + " characters, more than the " +
           Grouped(TabTextLimit) + " characters that a tab can hold; nothing was changed." + batchAdvice;
}
