#include "action/ActionParameterList.h"

#include "foundation/Ascii.h"

#include <cstring>
#include <string>

namespace {

bool IsBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

bool ActionParameterList::AddQuoted(const char* text, bool percentDecoding) {
    const char* begin = text;
    const char* end = text + std::strlen(text);
    while (end > begin && (IsBlankOrTab(end[-1]) || end[-1] == '\r' || end[-1] == '\n'))
        --end;
    if (end == begin || end[-1] != '"')
        return false;
    const char* finalQuote = end - 1;
    while (begin < end && IsBlankOrTab(*begin))
        ++begin;
    if (begin == end || *begin != '"')
        return false;
    const char* nameBegin = begin + 1;
    const char* nameEnd = nameBegin;
    while (nameEnd < end && *nameEnd != '"') {
        if (*nameEnd == '=')
            return false;
        ++nameEnd;
    }
    if (nameEnd >= finalQuote || nameEnd == nameBegin)
        return false;
    const char* p = nameEnd + 1;
    while (p < end && IsBlankOrTab(*p))
        ++p;
    if (p >= end || *p != '=')
        return false;
    ++p;
    while (p < end && IsBlankOrTab(*p))
        ++p;
    if (p >= finalQuote || *p != '"')
        return false;
    const char* valueBegin = p + 1;

    ConstData name(nameBegin, nameEnd);
    ConstData existing;
    if (Find(name, existing))
        return false;

    std::string entry(nameBegin, nameEnd);
    entry += '=';
    for (const char* v = valueBegin; v < finalQuote; ++v) {
        if (percentDecoding && *v == '%') {
            if (finalQuote - v < 3)
                return false;
            auto digit = [](char c) -> unsigned {
                return Ascii::HexDigits().Contains(c) ? Ascii::HexDigitValue(c) : 0;
            };
            entry += static_cast<char>(digit(v[1]) * 16 + digit(v[2]));
            v += 2;
        } else {
            entry += *v;
        }
    }
    names.emplace(std::string(nameBegin, nameEnd), entries.Count());
    entries.Append(entry.data(), static_cast<uint32_t>(entry.size()));
    return true;
}

bool ActionParameterList::Find(ConstData name, ConstData& value) const {
    if (name.Size() == 0 || std::memchr(name.begin, '=', name.Size()) == nullptr) {
        auto found = names.find(std::string(name.begin, name.end));
        if (found == names.end())
            return false;
        ConstData entry = entries[found->second].AsConstData();
        value = ConstData(entry.begin + name.Size() + 1, entry.end);
        return true;
    }
    for (size_t i = 0; i < entries.Count(); ++i) {
        ConstData entry = entries[i].AsConstData();
        if (entry.Size() > name.Size() && std::memcmp(entry.begin, name.begin, name.Size()) == 0 &&
            entry.begin[name.Size()] == '=') {
            value = ConstData(entry.begin + name.Size() + 1, entry.end);
            return true;
        }
    }
    return false;
}
