#include "jinter/JinterCommandLine.h"

namespace {

bool IsSwitch(const std::string& word, char letter) {
    return word.size() == 2 && word[0] == '/' && (word[1] == letter || word[1] == letter - 'a' + 'A');
}

} // namespace

JinterCommandLine ParseJinterCommandLine(const std::vector<std::string>& words) {
    JinterCommandLine result;
    std::string* pending = &result.document;
    for (const std::string& word : words) {
        if (IsSwitch(word, 's'))
            pending = &result.mailSubject;
        else if (IsSwitch(word, 'a'))
            pending = &result.mailAddress;
        else if (!word.empty() && word[0] == '/')
            continue;
        else {
            *pending = word;
            pending = &result.document;
        }
    }
    return result;
}
