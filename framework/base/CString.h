#pragma once
// CString: the framework's narrow text, a byte string in the ANSI code page
// with value semantics. Positions and lengths count bytes. Not synchronised.
#include <cstdarg>
#include <string>

class CString {
public:
    CString() = default;
    // Null gives the empty text.
    CString(const char* text) : data(text ? text : "") {}
    CString(const char* text, int length) : data(text, length > 0 ? static_cast<size_t>(length) : 0) {}
    CString(char c, int repeat = 1) : data(repeat > 0 ? static_cast<size_t>(repeat) : 0, c) {}
    explicit CString(const std::string& text) : data(text) {}

    int GetLength() const { return static_cast<int>(data.size()); }
    bool IsEmpty() const { return data.empty(); }
    void Empty() { data.clear(); }
    operator const char*() const { return data.c_str(); }
    const char* GetString() const { return data.c_str(); }
    const std::string& Str() const { return data; }
    // The byte at index, which must lie in [0, GetLength()).
    char GetAt(int index) const { return data[static_cast<size_t>(index)]; }
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char c) { data[static_cast<size_t>(index)] = c; }

    CString& operator=(const char* text) {
        data = text ? text : "";
        return *this;
    }
    CString& operator=(char c) {
        data.assign(1, c);
        return *this;
    }
    CString& operator+=(const CString& text) {
        data += text.data;
        return *this;
    }
    CString& operator+=(const char* text) {
        if (text)
            data += text;
        return *this;
    }
    CString& operator+=(char c) {
        data += c;
        return *this;
    }

    // printf-style formatting, replacing the text. Pass CString arguments as
    // (const char*) or GetString().
    void Format(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));
    void FormatV(const char* format, va_list arguments);
    void AppendFormat(const char* format, ...) __attribute__((format(gnu_printf, 2, 3)));

    // strcmp order: negative, 0 or positive.
    int Compare(const char* text) const;
    // As Compare with ASCII letters folded to lower case.
    int CompareNoCase(const char* text) const;

    // Index of the first occurrence at or after start, or -1. An empty
    // substring is found at start when start <= GetLength().
    int Find(char c, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    // Index of the last occurrence of c, or -1.
    int ReverseFind(char c) const;

    // The first count bytes (all when count is larger, none when negative).
    CString Left(int count) const;
    CString Right(int count) const;
    // The bytes from first to the end, or count bytes from first; first is
    // clamped to [0, GetLength()].
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    // Inserts at index (clamped to [0, GetLength()]); returns the new length.
    int Insert(int index, char c);
    int Insert(int index, const char* text);
    // Removes count bytes from index (both clamped); returns the new length.
    int Delete(int index, int count = 1);
    // Replaces every non-overlapping occurrence, left to right; returns how
    // many were replaced. An empty or null old text replaces nothing.
    int Replace(char oldChar, char newChar);
    int Replace(const char* oldText, const char* newText);
    // Removes leading and trailing blanks, tabs, CR and LF.
    CString& Trim();

    // Lower-cases (upper-cases) the ASCII letters; the trail byte of a
    // double-byte character, as the lead-byte test decides, is left alone.
    CString& MakeLower();
    CString& MakeUpper();
    // The test MakeLower and MakeUpper use to recognise the lead byte of a
    // double-byte character of the ANSI code page. The default knows none;
    // the window layer installs the system's at start-up.
    static void SetLeadByteTest(bool (*isLeadByte)(unsigned char));

    // A writable buffer of at least minLength bytes plus a NUL, holding the
    // text; valid until the next operation on the string. ReleaseBuffer ends
    // the writing: the text becomes newLength bytes, or up to the first NUL
    // when newLength is negative.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string data;
};

CString operator+(const CString& left, const CString& right);
CString operator+(const CString& left, const char* right);
CString operator+(const char* left, const CString& right);
CString operator+(const CString& left, char right);
CString operator+(char left, const CString& right);

inline bool operator==(const CString& left, const CString& right) {
    return left.Str() == right.Str();
}
inline bool operator==(const CString& left, const char* right) {
    return left.Compare(right) == 0;
}
inline bool operator==(const char* left, const CString& right) {
    return right.Compare(left) == 0;
}
inline bool operator!=(const CString& left, const CString& right) {
    return !(left == right);
}
inline bool operator!=(const CString& left, const char* right) {
    return !(left == right);
}
inline bool operator!=(const char* left, const CString& right) {
    return !(left == right);
}
inline bool operator<(const CString& left, const CString& right) {
    return left.Compare(right) < 0;
}
inline bool operator>(const CString& left, const CString& right) {
    return left.Compare(right) > 0;
}
inline bool operator<=(const CString& left, const CString& right) {
    return left.Compare(right) <= 0;
}
inline bool operator>=(const CString& left, const CString& right) {
    return left.Compare(right) >= 0;
}
