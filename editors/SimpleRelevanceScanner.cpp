#include "editors/SimpleRelevanceScanner.h"

#include "editors/MultibyteText.h"
#include "foundation/Ascii.h"
#include "foundation/WordTable.h"

namespace {

const SortedWordEntry structureWordEntries[] = {
    {"and", RelevanceStructure::And},
    {"else", RelevanceStructure::Else},
    {"if", RelevanceStructure::If},
    {"or", RelevanceStructure::Or},
    {"then", RelevanceStructure::Then},
    {"whose", RelevanceStructure::Whose},
    {nullptr, 0},
};

const SortedWordTable& StructureWords() {
    static const SortedWordTable table = SortedWordTable::FromZeroTerminated(structureWordEntries);
    return table;
}

const bool tableBuilt = (StructureWords(), true);

} // namespace

void SimpleRelevanceScanner::Scan(ConstData text) {
    // The multibyte stepping of the C runtime needs a terminated copy.
    buffer.assign(text.begin, text.end);
    buffer.push_back('\0');
    const char* begin = buffer.data();
    const char* end = begin + text.Size();
    const CharacterSet& letters = Ascii::Letters();

    acceptor.Begin();
    const char* p = begin;
    int index = 0;
    while (p < end) {
        unsigned char c = static_cast<unsigned char>(*p);
        if (c == '(' || c == ')') {
            acceptor.Accept(c == '(' ? RelevanceStructure::OpenParenthesis : RelevanceStructure::CloseParenthesis,
                            index, static_cast<int>(p - begin));
            ++p;
            ++index;
        } else if (c == '"') {
            do {
                p = NextMultibyteCharacter(p, end);
                ++index;
            } while (p < end && *p != '"');
            if (p < end) {
                ++p;
                ++index;
            }
        } else if (letters.Contains(c)) {
            const char* start = p;
            int startIndex = index;
            while (p < end && letters.Contains(*p)) {
                ++p;
                ++index;
            }
            std::size_t length = static_cast<std::size_t>(p - start);
            if (length <= WordCapacity) {
                for (std::size_t i = 0; i < length; ++i)
                    word[i] = static_cast<char>(Ascii::ToLower(static_cast<unsigned char>(start[i])));
                if (const std::int32_t* kind = StructureWords().Find(ConstData(word, length)))
                    acceptor.Accept(*kind, startIndex, static_cast<int>(start - begin));
            }
        } else {
            p = NextMultibyteCharacter(p, end);
            ++index;
        }
    }
    acceptor.End();
}
