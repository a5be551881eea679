#pragma once
// The question and answer lines of question-and-answer text.
#include "foundation/ConstData.h"
#include "foundation/DebuggableException.h"

#include <vector>

// A range with a negative value or an end before its start.
class InvalidSyntaxRange : public DebuggableException {};

// A range of an editor text in character positions and in byte offsets.
class ItemRange {
public:
    // InvalidSyntaxRange unless every value is non-negative and each end is at
    // least its start.
    ItemRange(int charStart, int charEnd, int byteStart, int byteEnd);

    int charStart;
    int charEnd;
    int byteStart;
    int byteEnd;
    bool operator==(const ItemRange& other) const {
        return charStart == other.charStart && charEnd == other.charEnd && byteStart == other.byteStart &&
               byteEnd == other.byteEnd;
    }
};

// Item kinds of the line keys.
namespace ItemKind {
constexpr int Question = 1;
constexpr int Answer = 2;
} // namespace ItemKind

// Replaces the list by the lines of text whose key has the kind. A line ends
// after its first carriage return or line feed (so CR LF makes an extra empty
// line) or at the end of the text; its key is the text before its first colon,
// lowered, at most 32 bytes: "q" and "x-relevant-when" are questions, "a", "e",
// "f", "i" and "t" answers. A question's range starts after the colon; an
// answer's covers the whole line. Both include the line break.
void FindItems(ConstData text, int kind, std::vector<ItemRange>& items);
