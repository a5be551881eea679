#include "framework/base/CString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
bool NoLeadBytes(unsigned char) {
    return false;
}
bool (*leadByteTest)(unsigned char) = NoLeadBytes;

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

int Clamp(int value, int low, int high) {
    return std::min(std::max(value, low), high);
}

std::string FormatToString(const char* format, va_list arguments) {
    va_list counting;
    va_copy(counting, arguments);
    int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    if (length <= 0)
        return std::string();
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return std::string(buffer.data(), static_cast<size_t>(length));
}

template <class Fold> void FoldCase(std::string& data, Fold fold) {
    for (size_t i = 0; i < data.size(); ++i) {
        if (leadByteTest(static_cast<unsigned char>(data[i])))
            ++i;
        else
            data[i] = fold(data[i]);
    }
}
} // namespace

void CString::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void CString::FormatV(const char* format, va_list arguments) {
    data = FormatToString(format, arguments);
}

void CString::AppendFormat(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    data += FormatToString(format, arguments);
    va_end(arguments);
}

int CString::Compare(const char* text) const {
    return std::strcmp(data.c_str(), text ? text : "");
}

int CString::CompareNoCase(const char* text) const {
    const unsigned char* left = reinterpret_cast<const unsigned char*>(data.c_str());
    const unsigned char* right = reinterpret_cast<const unsigned char*>(text ? text : "");
    for (;; ++left, ++right) {
        int a = static_cast<unsigned char>(LowerAscii(static_cast<char>(*left)));
        int b = static_cast<unsigned char>(LowerAscii(static_cast<char>(*right)));
        if (a != b || a == 0)
            return a - b;
    }
}

int CString::Find(char c, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    size_t at = data.find(c, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* text, int start) const {
    if (!text || start < 0 || start > GetLength())
        return -1;
    size_t at = data.find(text, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char c) const {
    size_t at = data.rfind(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
    return CString(data.substr(0, static_cast<size_t>(Clamp(count, 0, GetLength()))));
}

CString CString::Right(int count) const {
    int n = Clamp(count, 0, GetLength());
    return CString(data.substr(static_cast<size_t>(GetLength() - n)));
}

CString CString::Mid(int first) const {
    return CString(data.substr(static_cast<size_t>(Clamp(first, 0, GetLength()))));
}

CString CString::Mid(int first, int count) const {
    int from = Clamp(first, 0, GetLength());
    return CString(data.substr(static_cast<size_t>(from), static_cast<size_t>(Clamp(count, 0, GetLength() - from))));
}

int CString::Insert(int index, char c) {
    data.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), 1, c);
    return GetLength();
}

int CString::Insert(int index, const char* text) {
    if (text)
        data.insert(static_cast<size_t>(Clamp(index, 0, GetLength())), text);
    return GetLength();
}

int CString::Delete(int index, int count) {
    int from = Clamp(index, 0, GetLength());
    data.erase(static_cast<size_t>(from), static_cast<size_t>(Clamp(count, 0, GetLength() - from)));
    return GetLength();
}

int CString::Replace(char oldChar, char newChar) {
    int replaced = 0;
    for (char& c : data)
        if (c == oldChar) {
            c = newChar;
            ++replaced;
        }
    return replaced;
}

int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText)
        return 0;
    const size_t oldLength = std::strlen(oldText);
    const std::string replacement = newText ? newText : "";
    std::string result;
    int replaced = 0;
    size_t from = 0;
    for (size_t at; (at = data.find(oldText, from)) != std::string::npos; from = at + oldLength) {
        result.append(data, from, at - from);
        result += replacement;
        ++replaced;
    }
    if (replaced) {
        result.append(data, from, std::string::npos);
        data.swap(result);
    }
    return replaced;
}

CString& CString::Trim() {
    const char* blanks = " \t\r\n";
    size_t first = data.find_first_not_of(blanks);
    if (first == std::string::npos) {
        data.clear();
        return *this;
    }
    data = data.substr(first, data.find_last_not_of(blanks) - first + 1);
    return *this;
}

CString& CString::MakeLower() {
    FoldCase(data, LowerAscii);
    return *this;
}

CString& CString::MakeUpper() {
    FoldCase(data, UpperAscii);
    return *this;
}

void CString::SetLeadByteTest(bool (*isLeadByte)(unsigned char)) {
    leadByteTest = isLeadByte ? isLeadByte : NoLeadBytes;
}

char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        data.resize(static_cast<size_t>(minLength));
    return &data[0];
}

char* CString::GetBufferSetLength(int length) {
    data.resize(static_cast<size_t>(std::max(length, 0)));
    return &data[0];
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        data.resize(std::strlen(data.c_str()));
    else
        data.resize(static_cast<size_t>(newLength));
}

CString operator+(const CString& left, const CString& right) {
    return CString(left.Str() + right.Str());
}
CString operator+(const CString& left, const char* right) {
    return CString(left.Str() + (right ? right : ""));
}
CString operator+(const char* left, const CString& right) {
    return CString((left ? left : "") + right.Str());
}
CString operator+(const CString& left, char right) {
    return CString(left.Str() + right);
}
CString operator+(char left, const CString& right) {
    return CString(std::string(1, left) + right.Str());
}
