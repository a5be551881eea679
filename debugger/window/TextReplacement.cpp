#include "debugger/window/TextReplacement.h"

int ReplaceOccurrences(std::string& text, const std::string& find, const std::string& replace, bool matchCase,
                       const LowerCaser& lowerCase) {
    if (find.empty())
        return 0;
    // Lower-casing keeps every byte length, so positions in the copies are
    // positions in the text.
    std::string searched = text;
    std::string sought = find;
    if (!matchCase) {
        lowerCase(searched);
        lowerCase(sought);
    }
    std::string result;
    result.reserve(text.size());
    int count = 0;
    size_t position = 0;
    for (size_t hit = searched.find(sought); hit != std::string::npos; hit = searched.find(sought, position)) {
        result.append(text, position, hit - position);
        result += replace;
        position = hit + sought.size();
        ++count;
    }
    result.append(text, position, std::string::npos);
    text.swap(result);
    return count;
}
