#include "foundation/TextHolder.h"

#include <cstring>

namespace {
const char EmptyText[1] = "";
}

TextHolder::TextHolder() noexcept : text(EmptyText), ownedSize(0) {}

TextHolder::TextHolder(const char* text) noexcept : text(text ? text : EmptyText), ownedSize(0) {}

TextHolder::TextHolder(CharBuffer&& buffer) noexcept : text(EmptyText), ownedSize(0) {
    if (buffer.IsEmpty()) {
        buffer = CharBuffer();
        return;
    }
    ownedSize = buffer.Size() + 1;
    text = buffer.Release();
}

TextHolder::TextHolder(TextHolder&& other) noexcept : text(other.text), ownedSize(other.ownedSize) {
    other.text = EmptyText;
    other.ownedSize = 0;
}

TextHolder& TextHolder::operator=(TextHolder&& other) noexcept {
    if (this != &other) {
        if (IsOwned())
            delete[] text;
        text = other.text;
        ownedSize = other.ownedSize;
        other.text = EmptyText;
        other.ownedSize = 0;
    }
    return *this;
}

TextHolder::~TextHolder() {
    if (IsOwned())
        delete[] text;
}

size_t TextHolder::Length() const noexcept {
    return std::strlen(text);
}

TextHolder ToNarrowText(const char* begin, const char* end, bool borrow) {
    if (begin == end)
        return TextHolder();
    if (borrow)
        return TextHolder(begin);
    return TextHolder(CharBuffer::Copy(begin, end));
}

TextHolder ToNarrowText(CharBuffer&& buffer) noexcept {
    return TextHolder(std::move(buffer));
}
