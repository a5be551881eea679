#pragma once
// The generated XML document that the benchmarks read.
#include <cstddef>
#include <string>

struct GeneratedDocument {
    std::string text;
    // Every element of the document, the root included.
    size_t elements = 0;
};

// A well-formed UTF-8 document of at least targetSize bytes: a root holding
// items, each with attributes, the entities &lt; &gt; &amp; and &#xHH;, a
// CDATA section, nested and empty elements, and text drawn from a fixed
// pseudo-random sequence of words (the same document on every run).
GeneratedDocument GenerateDocument(size_t targetSize);
