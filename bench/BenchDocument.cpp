#include "bench/BenchDocument.h"

#include <cstdint>

namespace {

const char* const words[] = {"alpha",  "bravo",  "charlie", "delta",   "echo",    "foxtrot",  "golf",    "hotel",
                             "india",  "juliet", "kilo",    "lima",    "mike",    "november", "oscar",   "papa",
                             "quebec", "romeo",  "sierra",  "tango",   "uniform", "victor",   "whiskey", "xray",
                             "yankee", "zulu",   "wrench",  "bracket", "spindle", "gasket",   "valve",   "bearing"};
const size_t wordCount = sizeof(words) / sizeof(words[0]);

// A linear congruential sequence: fixed, so every run reads the same bytes.
class WordSequence {
public:
    const char* Next() {
        state = state * 1103515245u + 12345u;
        return words[(state >> 16) % wordCount];
    }
    uint32_t Number(uint32_t limit) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % limit;
    }

private:
    uint32_t state = 20261226;
};

void AppendWords(std::string& out, WordSequence& sequence, int count) {
    for (int i = 0; i < count; ++i) {
        if (i)
            out += ' ';
        out += sequence.Next();
    }
}

} // namespace

GeneratedDocument GenerateDocument(size_t targetSize) {
    GeneratedDocument document;
    std::string& out = document.text;
    out.reserve(targetSize + 4096);
    WordSequence sequence;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<catalog generator=\"bench\" version=\"2\">\n";
    document.elements = 1;
    for (uint32_t item = 0; out.size() < targetSize; ++item) {
        std::string number = std::to_string(item);
        out += "  <item id=\"" + number + "\" name=\"Item " + number + "\" category=\"";
        out += sequence.Next();
        out += " &amp; ";
        out += sequence.Next();
        out += "\" price=\"" + std::to_string(sequence.Number(10000)) + "." + std::to_string(10 + sequence.Number(90)) +
               "\" stock=\"" + std::to_string(sequence.Number(500)) + "\">\n";
        out += "    <title>Item " + number + " &lt;";
        out += sequence.Next();
        out += "&gt; &amp; ";
        out += sequence.Next();
        out += " &#x41;&#x42;</title>\n    <description><![CDATA[raw <b>markup</b> & symbols: ";
        AppendWords(out, sequence, 6);
        out += "]]></description>\n    <tags>";
        for (int tag = 0; tag < 3; ++tag) {
            out += "<tag rank=\"" + std::to_string(tag) + "\">";
            out += sequence.Next();
            out += "</tag>";
        }
        out += "</tags>\n    <note lang=\"en\">";
        AppendWords(out, sequence, 8 + static_cast<int>(sequence.Number(16)));
        out += "</note>\n    <empty flag=\"yes\"/>\n  </item>\n";
        document.elements += 9;
    }
    out += "</catalog>\n";
    return document;
}
