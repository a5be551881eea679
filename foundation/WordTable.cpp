#include "foundation/WordTable.h"

namespace {

template <class Entry> const Entry* BinarySearch(const Entry* begin, const Entry* end, ConstData key) {
    std::size_t lo = 0;
    std::size_t hi = static_cast<std::size_t>(end - begin);
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        int order = CompareCStringWithRange(begin[mid].text, key);
        if (order == 0)
            return begin + mid;
        if (order < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

} // namespace

SortedTable SortedTable::FromZeroTerminated(const SortedTableEntry* entries) {
    const SortedTableEntry* end = entries;
    while (end->text)
        ++end;
    return SortedTable(entries, end);
}

const std::int32_t* SortedTable::Find(ConstData key) const {
    const SortedTableEntry* found = BinarySearch(begin, end, key);
    return found ? found->value : nullptr;
}

SortedWordTable SortedWordTable::FromZeroTerminated(const SortedWordEntry* entries) {
    const SortedWordEntry* end = entries;
    while (end->text)
        ++end;
    return SortedWordTable{entries, end, &end->value};
}

const std::int32_t* SortedWordTable::Find(ConstData word) const {
    const SortedWordEntry* found = BinarySearch(begin, end, word);
    return found ? &found->value : nullptr;
}

WordMatcher::WordMatcher(const SortedWordTable& table)
    : entries(table.begin), count(table.Count()), defaultValue(table.defaultValue), lo(0), hi(count), depth(0) {}

void WordMatcher::Reset() {
    lo = 0;
    hi = count;
    depth = 0;
}

unsigned char WordMatcher::CharacterAt(std::size_t index) const {
    // Every candidate has at least `depth` bytes, so its byte at `depth` is
    // either a character or its terminating NUL.
    return static_cast<unsigned char>(entries[index].text[depth]);
}

void WordMatcher::FeedChar(unsigned char byte) {
    if (lo >= hi)
        return;
    if (CharacterAt(lo) == 0)
        ++lo;

    std::size_t low = lo;
    std::size_t high = hi;
    std::size_t found = hi;
    while (low < high) {
        std::size_t mid = (low + high) / 2;
        unsigned char character = CharacterAt(mid);
        if (character == byte) {
            found = mid;
            break;
        }
        if (byte < character)
            high = mid;
        else
            low = mid + 1;
    }
    if (found == hi) {
        hi = lo;
        ++depth;
        return;
    }

    // First index in [lo, found] whose byte is not below `byte`.
    low = lo;
    high = found;
    while (low < high) {
        std::size_t mid = (low + high) / 2;
        if (CharacterAt(mid) < byte)
            low = mid + 1;
        else
            high = mid;
    }
    std::size_t first = low;

    // One past the last index in (found, hi) whose byte is not above `byte`.
    low = found + 1;
    high = hi;
    while (low < high) {
        std::size_t mid = (low + high) / 2;
        if (CharacterAt(mid) > byte)
            high = mid;
        else
            low = mid + 1;
    }
    lo = first;
    hi = low;
    ++depth;
}

void WordMatcher::FeedText(ConstData text) {
    for (const char* byte = text.begin; byte < text.end; ++byte)
        FeedChar(static_cast<unsigned char>(*byte));
}

bool WordMatcher::IsComplete() const {
    return lo < hi && CharacterAt(lo) == 0;
}

const std::int32_t* WordMatcher::Action() const {
    return IsComplete() ? &entries[lo].value : defaultValue;
}

bool WordMatcher::MatchLongest(ConstData& input) {
    if (lo >= hi)
        return false;
    while (input.begin < input.end) {
        std::size_t remembered = lo;
        FeedChar(static_cast<unsigned char>(*input.begin));
        if (lo >= hi) {
            lo = remembered;
            hi = remembered + 1;
            --depth;
            if (IsComplete())
                return true;
            hi = remembered;
            return false;
        }
        ++input.begin;
    }
    return hi - lo == 1 && IsComplete();
}

bool WordMatcher::MatchLongest(ConstDataCursor& cursor) {
    ConstData input = cursor.Rest();
    bool matched = MatchLongest(input);
    cursor.current = input.begin;
    return matched;
}
