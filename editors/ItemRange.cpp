#include "editors/ItemRange.h"

#include "editors/MultibyteText.h"
#include "foundation/Ascii.h"
#include "foundation/WordTable.h"

namespace {

const SortedWordEntry lineKeyEntries[] = {
    {"a", ItemKind::Answer},
    {"e", ItemKind::Answer},
    {"f", ItemKind::Answer},
    {"i", ItemKind::Answer},
    {"q", ItemKind::Question},
    {"t", ItemKind::Answer},
    {"x-relevant-when", ItemKind::Question},
    {nullptr, 0},
};

const SortedWordTable& LineKeys() {
    static const SortedWordTable table = SortedWordTable::FromZeroTerminated(lineKeyEntries);
    return table;
}

const bool tableBuilt = (LineKeys(), true);

constexpr std::size_t LongestKey = 32;

} // namespace

ItemRange::ItemRange(int charStart, int charEnd, int byteStart, int byteEnd)
    : charStart(charStart), charEnd(charEnd), byteStart(byteStart), byteEnd(byteEnd) {
    if (charStart < 0 || byteStart < 0 || charEnd < charStart || byteEnd < byteStart)
        throw InvalidSyntaxRange();
}

void FindItems(ConstData text, int kind, std::vector<ItemRange>& items) {
    items.clear();
    const char* line = text.begin;
    int lineChar = 0;
    while (line < text.end) {
        const char* p = line;
        int characters = 0;
        int charsBeforeColon = -1;
        const char* colon = nullptr;
        while (p < text.end && *p != '\r' && *p != '\n') {
            if (!colon && *p == ':') {
                colon = p;
                charsBeforeColon = characters;
            }
            p = NextMultibyteCharacter(p, text.end);
            ++characters;
        }
        if (p < text.end) {
            ++p;
            ++characters;
        }
        int byteStart = static_cast<int>(line - text.begin);
        int byteEnd = static_cast<int>(p - text.begin);
        if (colon && static_cast<std::size_t>(colon - line) <= LongestKey) {
            char key[LongestKey];
            std::size_t length = static_cast<std::size_t>(colon - line);
            for (std::size_t i = 0; i < length; ++i)
                key[i] = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(line[i])));
            const std::int32_t* found = LineKeys().Find(ConstData(key, length));
            if (found && *found == kind) {
                if (kind == ItemKind::Question)
                    items.emplace_back(lineChar + charsBeforeColon + 1, lineChar + characters,
                                       static_cast<int>(colon + 1 - text.begin), byteEnd);
                else
                    items.emplace_back(lineChar, lineChar + characters, byteStart, byteEnd);
            }
        }
        lineChar += characters;
        line = p;
    }
}
