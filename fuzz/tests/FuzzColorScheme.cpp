// The colour scheme's profile text. Invariants: a style read from any text
// and written again reads back as the same style, and writing it once more
// gives the same text; a scheme loaded from any twelve values (one per line
// of the input), saved and loaded again is the same scheme.
#include "editors/TextStyle.h"
#include "editors/tests/MemoryColorSchemeProfile.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.face == b.face && a.size == b.size && a.bold == b.bold && a.italic == b.italic && a.text == b.text &&
           a.background == b.background;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);

    TextStyle read;
    ParseTextStyle(input, read);
    std::string written = FormatTextStyle(read);
    TextStyle again;
    ParseTextStyle(written, again);
    if (!SameStyle(read, again))
        Fuzz::Fail("a style written to its profile text reads back as another style");
    if (FormatTextStyle(again) != written)
        Fuzz::Fail("a style read back from its profile text is written differently");

    MemoryColorSchemeProfile profile;
    const char* const* names = SyntaxTypeNames();
    size_t at = 0;
    for (int i = 0; i < TextStyleArray::Count && at <= input.size(); ++i) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos)
            end = input.size();
        profile.WriteValue(ColorSchemeSection, names[i], input.substr(at, end - at));
        at = end + 1;
    }
    TextStyleArray loaded;
    LoadColorScheme(loaded, profile);
    MemoryColorSchemeProfile saved;
    SaveColorScheme(loaded, saved);
    TextStyleArray reloaded;
    LoadColorScheme(reloaded, saved);
    for (int i = 0; i < TextStyleArray::Count; ++i)
        if (!SameStyle(loaded.At(i), reloaded.At(i)))
            Fuzz::Fail("a saved colour scheme loads back as another scheme");
    return 0;
}
