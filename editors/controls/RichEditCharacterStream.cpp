#include "editors/controls/RichEditCharacterStream.h"

#include "editors/MultibyteText.h"

#include <richedit.h>

#include <algorithm>
#include <cstring>
#include <mbstring.h>

namespace {

int TextLengthInCharacters(HWND window) {
    GETTEXTLENGTHEX request = {GTL_PRECISE | GTL_NUMCHARS, CP_ACP};
    return static_cast<int>(SendMessageA(window, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&request), 0));
}

} // namespace

void RichEditCharacterStream::Rewind() {
    blockStart = 0;
    furthest = 0;
    blockSize = 0;
    offset = 0;
    current = buffer;
    blockEnd = buffer;
    length = window ? TextLengthInCharacters(window) : 0;
}

void RichEditCharacterStream::LoadBlock(int position) {
    TEXTRANGEA range = {{position, std::min(position + BlockCharacters, length)}, buffer};
    buffer[0] = 0;
    LRESULT copied = SendMessageA(window, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
    buffer[sizeof buffer - 1] = 0;
    blockEnd = buffer + (copied > 0 ? std::strlen(buffer) : 0);
    blockSize = copied > 0 ? static_cast<int>(_mbslen(reinterpret_cast<const unsigned char*>(buffer))) : 0;
    blockStart = position;
    offset = 0;
    current = buffer;
}

void RichEditCharacterStream::Seek(int position) {
    if (position < 0 || position >= length)
        throw PositionOutOfBoundsException();
    if (position < blockStart || position >= blockStart + blockSize) {
        LoadBlock(position);
    } else {
        int target = position - blockStart;
        for (; offset < target; ++offset)
            current = NextMultibyteCharacter(current, blockEnd);
        for (; offset > target; --offset)
            current = reinterpret_cast<const char*>(_mbsdec(reinterpret_cast<const unsigned char*>(buffer),
                                                            reinterpret_cast<const unsigned char*>(current)));
    }
    furthest = std::max(furthest, position);
}

ConstData RichEditCharacterStream::Current() const {
    if (AtEnd())
        throw StreamExhaustedException();
    if (offset >= blockSize)
        const_cast<RichEditCharacterStream*>(this)->LoadBlock(Position());
    if (current >= blockEnd)
        throw StreamExhaustedException();
    return ConstData(current, NextMultibyteCharacter(current, blockEnd));
}

void RichEditCharacterStream::Advance() {
    if (AtEnd())
        throw PositionOutOfBoundsException();
    if (offset >= blockSize)
        LoadBlock(Position());
    current = NextMultibyteCharacter(current, blockEnd);
    ++offset;
    furthest = std::max(furthest, Position());
    if (offset >= blockSize && !AtEnd())
        Seek(Position());
}
