#include "editors/TextCharacterStream.h"

ConstData TextCharacterStream::Current() const {
    if (position >= text.size())
        throw StreamExhaustedException();
    return ConstData(text.data() + position, 1);
}

void TextCharacterStream::Advance() {
    if (position >= text.size())
        throw PositionOutOfBoundsException();
    ++position;
    ++advances;
    furthest = position;
}

void TextCharacterStream::Rewind() {
    position = 0;
    furthest = 0;
}

void TextCharacterStream::Seek(int target) {
    if (target < 0 || static_cast<std::size_t>(target) >= text.size())
        throw PositionOutOfBoundsException();
    position = static_cast<std::size_t>(target);
    if (position > furthest)
        furthest = position;
}
