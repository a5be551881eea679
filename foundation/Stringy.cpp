#include "foundation/Stringy.h"

#include "foundation/Ascii.h"
#include "foundation/FixedText.h"

#include <cstring>

namespace {
// A byte count whose size (count + 1) fits in 32 bits.
uint32_t CheckedCount(size_t count) {
    if (count >= UINT32_MAX)
        throw StringyLengthTooLong();
    return static_cast<uint32_t>(count);
}

bool IsBlank(char c) {
    return Ascii::WhitespaceCharacters().Contains(c);
}
} // namespace

Stringy::Stringy(const char* s) : text(nullptr), size(0) {
    if (s)
        Place(s, CheckedCount(std::strlen(s)));
}

Stringy::Stringy(const char* bytes, uint32_t count) : text(nullptr), size(0) {
    if (count == 0)
        return;
    CheckedCount(count);
    if (bytes)
        Place(bytes, count);
}

Stringy::Stringy(const ConstData& range) : text(nullptr), size(0) {
    if (!range.IsEmpty())
        Place(range.begin, CheckedCount(range.Size()));
}

Stringy::Stringy(int32_t value) : text(nullptr), size(0) {
    NumberFormatter digits(value, 10);
    ConstData t = digits.Text();
    Place(t.begin, static_cast<uint32_t>(t.Size()));
}

Stringy::Stringy(uint32_t value) : text(nullptr), size(0) {
    NumberFormatter digits(value, 10);
    ConstData t = digits.Text();
    Place(t.begin, static_cast<uint32_t>(t.Size()));
}

Stringy::Stringy(uint64_t value) : text(nullptr), size(0) {
    NumberFormatter digits(value, 10);
    ConstData t = digits.Text();
    Place(t.begin, static_cast<uint32_t>(t.Size()));
}

Stringy::Stringy(const Stringy& other) : text(nullptr), size(0) {
    if (other.text)
        Place(other.text, other.size - 1);
}

Stringy::Stringy(Stringy&& other) noexcept : text(nullptr), size(0) {
    if (other.IsOnHeap()) {
        text = other.text;
        size = other.size;
        other.text = nullptr;
        other.size = 0;
    } else if (other.text) {
        // At most InlineCapacity bytes: no allocation, nothing can throw.
        std::memcpy(buffer, other.text, other.size);
        text = buffer;
        size = other.size;
        other.size = 0;
        other.text = nullptr;
    }
}

Stringy::~Stringy() {
    if (IsOnHeap())
        delete[] text;
}

void Stringy::Clear() {
    if (IsOnHeap())
        delete[] text;
    text = nullptr;
    size = 0;
}

void Stringy::Place(const char* source, uint32_t count) {
    uint32_t newSize = count + 1;
    if (newSize <= InlineCapacity) {
        // The source may lie in the inline buffer itself, or in the heap block
        // that is freed only after the copy.
        std::memmove(buffer, source, count);
        buffer[count] = '\0';
        if (IsOnHeap())
            delete[] text;
        text = buffer;
    } else {
        char* fresh = new char[newSize];
        std::memcpy(fresh, source, count);
        fresh[count] = '\0';
        if (IsOnHeap())
            delete[] text;
        text = fresh;
    }
    size = newSize;
}

Stringy& Stringy::operator=(const char* s) {
    if (s == text)
        return *this;
    if (!s) {
        Clear();
        return *this;
    }
    Place(s, CheckedCount(std::strlen(s)));
    return *this;
}

Stringy& Stringy::operator=(const Stringy& other) {
    if (this == &other)
        return *this;
    if (other.size < 2)
        Clear();
    else
        Place(other.text, other.size - 1);
    return *this;
}

Stringy& Stringy::operator=(Stringy&& other) noexcept {
    if (this == &other)
        return *this;
    if (other.size < 2) {
        Clear();
    } else if (other.IsOnHeap()) {
        if (IsOnHeap())
            delete[] text;
        text = other.text;
        size = other.size;
    } else {
        // An inline source fits the inline buffer: no allocation.
        std::memcpy(buffer, other.text, other.size);
        if (IsOnHeap())
            delete[] text;
        text = buffer;
        size = other.size;
    }
    other.text = nullptr;
    other.size = 0;
    return *this;
}

void Stringy::AppendBytes(const char* source, uint32_t count) {
    if (!text) {
        Place(source, CheckedCount(count));
        return;
    }
    uint64_t wideSize = static_cast<uint64_t>(size) + count;
    if (wideSize > UINT32_MAX)
        throw StringyLengthTooLong();
    uint32_t newSize = static_cast<uint32_t>(wideSize);
    uint32_t length = size - 1;
    if (newSize <= InlineCapacity) {
        // The old text is inline already; source may overlap it.
        std::memmove(buffer + length, source, count);
        buffer[newSize - 1] = '\0';
    } else {
        char* fresh = new char[newSize];
        std::memcpy(fresh, text, length);
        // The old text, which source may point into, is still intact here.
        std::memcpy(fresh + length, source, count);
        fresh[newSize - 1] = '\0';
        if (IsOnHeap())
            delete[] text;
        text = fresh;
    }
    size = newSize;
}

void Stringy::Append(const Stringy& other) {
    if (other.size < 2)
        return;
    AppendBytes(other.text, other.size - 1);
}

void Stringy::Append(const char* s) {
    if (!s || !*s)
        return;
    AppendBytes(s, CheckedCount(std::strlen(s)));
}

void Stringy::Append(char ch) {
    if (ch == '\0')
        return;
    AppendBytes(&ch, 1);
}

void Stringy::Append(const ConstData& range) {
    if (range.IsEmpty())
        return;
    AppendBytes(range.begin, CheckedCount(range.Size()));
}

Stringy operator+(const Stringy& left, const Stringy& right) {
    Stringy joined(left);
    joined.Append(right);
    return joined;
}

int Stringy::Compare(const Stringy& other) const {
    bool thisEmpty = size < 2;
    bool otherEmpty = other.size < 2;
    if (thisEmpty || otherEmpty)
        return thisEmpty == otherEmpty ? 0 : thisEmpty ? -1 : 1;
    int order = std::strcmp(text, other.text);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool Stringy::EqualsNoCase(const Stringy& other) const {
    if (size != other.size)
        return false;
    if (size == 0)
        return true;
    return Ascii::EqualNoCase(ConstData(text, size), ConstData(other.text, size));
}

int Stringy::CompareNoCase(const Stringy& other) const {
    if (!text)
        return other.text ? -1 : 0;
    if (!other.text)
        return 1;
    return Ascii::CompareNoCaseUpper(ConstData(text, size), ConstData(other.text, other.size));
}

int Stringy::Find(char ch) const {
    uint32_t length = Length();
    if (length == 0)
        return -1;
    const void* found = std::memchr(text, static_cast<unsigned char>(ch), length);
    return found ? static_cast<int>(static_cast<const char*>(found) - text) : -1;
}

int Stringy::FindLast(char ch) const {
    for (uint32_t i = Length(); i > 0; --i) {
        if (text[i - 1] == ch)
            return static_cast<int>(i - 1);
    }
    return -1;
}

Stringy Stringy::Mid(int start, int count) const {
    uint32_t length = Length();
    uint32_t first = start < 0 ? 0 : static_cast<uint32_t>(start);
    uint32_t wanted = count < 0 ? 0 : static_cast<uint32_t>(count);
    if (!text || first > length)
        return Stringy();
    uint32_t available = length - first;
    return Stringy(text + first, wanted < available ? wanted : available);
}

Stringy Stringy::Left(int count) const {
    uint32_t length = Length();
    uint32_t wanted = count < 0 ? 0 : static_cast<uint32_t>(count);
    if (!text)
        return Stringy();
    return Stringy(text, wanted < length ? wanted : length);
}

Stringy Stringy::Right(int count) const {
    uint32_t length = Length();
    uint32_t wanted = count < 0 ? 0 : static_cast<uint32_t>(count);
    if (!text)
        return Stringy();
    uint32_t taken = wanted < length ? wanted : length;
    return Stringy(text + (length - taken), taken);
}

void Stringy::TrimLeft() {
    if (!text)
        return;
    uint32_t length = Length();
    uint32_t first = 0;
    while (first < length && IsBlank(text[first]))
        ++first;
    if (first == 0)
        return;
    if (first == length)
        Clear();
    else
        Place(text + first, length - first);
}

void Stringy::Trim() {
    if (!text)
        return;
    uint32_t length = Length();
    uint32_t first = 0;
    while (first < length && IsBlank(text[first]))
        ++first;
    uint32_t last = length;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    if (first == last)
        Clear();
    else if (first > 0 || last < length)
        Place(text + first, last - first);
}
