#pragma once
// Replacing every occurrence of a text in a document text, as "Replace All"
// does. Texts are narrow strings in the ANSI code page.
#include <functional>
#include <string>

// Lower-cases a text in place without changing its length in bytes.
using LowerCaser = std::function<void(std::string& text)>;

// Replaces every occurrence of find in text by replace, left to right and
// without overlaps; the search goes on behind each inserted text, so a
// replacement that contains find never matches again. Without matchCase the
// text and find are compared as lowerCase leaves them. Returns the number of
// occurrences replaced; an empty find replaces nothing.
int ReplaceOccurrences(std::string& text, const std::string& find, const std::string& replace, bool matchCase,
                       const LowerCaser& lowerCase);
