#include "foundation/StringPL.h"

#include "foundation/Ascii.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {
// The block of every empty string: capacity 1, length 0, text a single NUL.
// It is never freed and never written, so all threads may share it; being
// const, it lies in read-only memory, where a stray write faults at once.
struct EmptyBlock {
    uint32_t capacity;
    uint32_t length;
    char text[4];
};
const EmptyBlock emptyBlock = {1, 0, {0, 0, 0, 0}};

char* EmptyText() {
    return const_cast<char*>(emptyBlock.text);
}

const uint64_t FormatTrialCapacity = 64;
} // namespace

char* StringPL::Allocate(uint64_t capacity) {
    if (capacity <= 1)
        return EmptyText();
    if (capacity > MaximumCapacity)
        throw StringPLOutOfBoundsException();
    void* block = ::operator new(sizeof(Header) + static_cast<size_t>(capacity));
    Header* header = static_cast<Header*>(block);
    header->capacity = static_cast<uint32_t>(capacity);
    header->length = 0;
    char* text = reinterpret_cast<char*>(header + 1);
    text[0] = '\0';
    return text;
}

void StringPL::Release(char* text) {
    if (text != EmptyText())
        ::operator delete(HeaderOf(text));
}

void StringPL::Replace(char* fresh) {
    Release(text);
    text = fresh;
}

void StringPL::Terminate(char* text, uint64_t length) {
    if (text == EmptyText())
        return;
    text[length] = '\0';
    HeaderOf(text)->length = static_cast<uint32_t>(length);
}

StringPL::StringPL() : text(EmptyText()) {}

StringPL::StringPL(const char* source) : text(EmptyText()) {
    if (source)
        *this = source;
}

StringPL::StringPL(const char* source, int count) : text(EmptyText()) {
    if (!source)
        return;
    if (count < 0)
        throw StringPLOutOfBoundsException();
    char* fresh = Allocate(static_cast<uint64_t>(count) + 1);
    if (count > 0)
        std::strncpy(fresh, source, static_cast<size_t>(count));
    Terminate(fresh, static_cast<uint64_t>(count));
    text = fresh;
}

StringPL::StringPL(const StringPL& other) : text(EmptyText()) {
    uint32_t length = other.Length();
    char* fresh = Allocate(static_cast<uint64_t>(length) + 1);
    if (length > 0)
        std::strncpy(fresh, other.text, length);
    Terminate(fresh, length);
    text = fresh;
}

StringPL::~StringPL() {
    Release(text);
}

StringPL& StringPL::operator=(const char* source) {
    if (!source)
        source = "";
    if (source == text)
        return *this;
    size_t length = std::strlen(source);
    char* fresh = Allocate(static_cast<uint64_t>(length) + 1);
    if (length > 0)
        std::memcpy(fresh, source, length);
    Terminate(fresh, length);
    Replace(fresh);
    return *this;
}

StringPL& StringPL::operator=(const StringPL& other) {
    if (this != &other)
        *this = other.text;
    return *this;
}

void StringPL::Append(const char* s) {
    if (!s)
        return;
    // Measured before anything moves: s may lie inside this string's text.
    size_t added = std::strlen(s);
    if (added == 0)
        return;
    Header* header = HeaderOf(text);
    uint64_t length = header->length;
    uint64_t newLength = length + added;
    if (newLength + 1 <= header->capacity) {
        std::memmove(text + length, s, added);
        text[newLength] = '\0';
        header->length = static_cast<uint32_t>(newLength);
        return;
    }
    uint64_t capacity = header->capacity;
    while (capacity < newLength + 1)
        capacity *= 2;
    // Doubling may overshoot the largest block although the text would fit.
    if (capacity > MaximumCapacity && newLength + 1 <= MaximumCapacity)
        capacity = MaximumCapacity;
    char* fresh = Allocate(capacity);
    std::memcpy(fresh, text, static_cast<size_t>(length));
    std::memcpy(fresh + length, s, added);
    Terminate(fresh, newLength);
    // The old block, which s may point into, is released only now.
    Replace(fresh);
}

int StringPL::Find(const char* needle, int start) const {
    if (start < 0)
        throw StringPLOutOfBoundsException();
    if (!needle)
        needle = "";
    size_t needleLength = std::strlen(needle);
    int64_t last = static_cast<int64_t>(Length()) - static_cast<int64_t>(needleLength);
    for (int64_t position = start; position <= last; ++position) {
        if (std::memcmp(text + position, needle, needleLength) == 0)
            return static_cast<int>(position);
    }
    return -1;
}

void StringPL::ReplaceAll(const char* from, const char* to) {
    if (!from || !*from)
        return;
    if (!to)
        to = "";
    size_t fromLength = std::strlen(from);
    size_t toLength = std::strlen(to);
    uint64_t matches = 0;
    for (int position = Find(from, 0); position >= 0; position = Find(from, position + static_cast<int>(fromLength)))
        ++matches;
    uint64_t length = Length();
    uint64_t newLength = length - matches * fromLength + matches * toLength;
    char* fresh = Allocate(newLength + 1);
    // Built from the old block, which from and to may point into; it is
    // released only once the new text is complete.
    char* out = fresh;
    uint64_t copied = 0;
    for (int position = Find(from, 0); position >= 0; position = Find(from, position + static_cast<int>(fromLength))) {
        size_t between = static_cast<size_t>(position - copied);
        std::memcpy(out, text + copied, between);
        out += between;
        std::memcpy(out, to, toLength);
        out += toLength;
        copied = static_cast<uint64_t>(position) + fromLength;
    }
    std::memcpy(out, text + copied, static_cast<size_t>(length - copied));
    Terminate(fresh, newLength);
    Replace(fresh);
}

void StringPL::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    try {
        FormatList(format, arguments);
    } catch (...) {
        va_end(arguments);
        throw;
    }
    va_end(arguments);
}

void StringPL::FormatList(const char* format, va_list arguments) {
    uint64_t trial = Capacity() > FormatTrialCapacity ? Capacity() : FormatTrialCapacity;
    for (;;) {
        char* fresh = Allocate(trial);
        va_list pass;
        va_copy(pass, arguments);
        int written = std::vsnprintf(fresh, static_cast<size_t>(trial), format, pass);
        va_end(pass);
        if (written >= 0 && static_cast<uint64_t>(written) < trial) {
            Terminate(fresh, static_cast<uint64_t>(written));
            Replace(fresh);
            return;
        }
        Release(fresh);
        if (written < 0)
            throw StringPLFormatError();
        // The formatter told how much it needs: double straight to the first
        // trial that holds it and its NUL.
        while (trial < static_cast<uint64_t>(written) + 1)
            trial *= 2;
    }
}

int StringPL::CompareNoCase(const char* other) const {
    return Ascii::CompareNoCase(text, other ? other : "");
}

StringPL operator+(const StringPL& left, const char* right) {
    StringPL joined(left);
    joined.Append(right);
    return joined;
}

StringPL StringPLFromRange(const ConstData& range) {
    size_t size = range.Size();
    if (size > static_cast<size_t>(INT32_MAX))
        throw StringPLOutOfBoundsException();
    return StringPL(range.begin, static_cast<int>(size));
}
