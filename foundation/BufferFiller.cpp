#include "foundation/BufferFiller.h"

void BufferFiller::Receive(const char* begin, const char* end) {
    if (!filter || !bufferStart)
        throw NullBufferFiller();
    WritableRange room(current, bufferEnd);
    DataFilter::FilterRange(*filter, begin, end, room);
    current = room.next;
    filledSize = static_cast<size_t>(current - bufferStart);
}
