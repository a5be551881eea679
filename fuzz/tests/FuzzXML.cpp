// The XML reader and both trees built on it. Invariants: the reader's events
// do not depend on where the input is cut; a tree builder fed a second time
// with the same document (re-using its elements) builds the same tree as the
// first time; a deep copy of a tree equals the tree; the SAX tree builder
// builds the same tree whole and in pieces.
#include "foundation/FormatError.h"
#include "foundation/SAXParser.h"
#include "foundation/SimpleXMLParserPL.h"
#include "foundation/XMLTreeParser.h"
#include "foundation/XMLTreeParserPL.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

void AppendField(std::string& log, const std::string& text) {
    log += std::to_string(text.size());
    log += ':';
    log += text;
}

class RecordingReader : public SimpleXMLParserPL {
public:
    std::string log;
    // Elements open after the events so far (an end tag with none open
    // closes nothing).
    size_t depth = 0;

    void StartElement(const std::string& name, const XMLAttributeList& attributes) override {
        ++depth;
        log += "S";
        AppendField(log, name);
        for (const XMLAttribute* attribute : attributes) {
            AppendField(log, attribute->first);
            AppendField(log, attribute->second);
        }
        log += '\n';
    }
    void EndElement(const std::string& name) override {
        if (depth > 0)
            --depth;
        log += "E";
        AppendField(log, name);
        log += '\n';
    }
    void Characters(const std::string& text) override {
        log += "C";
        AppendField(log, text);
        log += '\n';
    }
    void ProcessingInstruction(const std::string& name, const XMLAttributeList& attributes) override {
        log += "P";
        AppendField(log, name);
        for (const XMLAttribute* attribute : attributes) {
            AppendField(log, attribute->first);
            AppendField(log, attribute->second);
        }
        log += '\n';
    }
};

// The trees are dumped without recursion, so that the dump itself survives
// any depth the trees survive.
std::string Dump(XMLElementPL& root) {
    std::string dump;
    std::vector<std::pair<XMLElementPL*, bool>> stack{{&root, false}};
    while (!stack.empty()) {
        auto [element, closing] = stack.back();
        stack.pop_back();
        if (closing) {
            dump += ")";
            continue;
        }
        dump += "(";
        AppendField(dump, element->Name());
        for (const XMLAttribute& attribute : element->Attributes()) {
            AppendField(dump, attribute.first);
            AppendField(dump, attribute.second);
        }
        AppendField(dump, element->Text());
        stack.push_back({element, true});
        XMLElementPL::ChildList& children = element->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({&*child, false});
    }
    return dump;
}

std::string Dump(const XMLTreeElement& root) {
    std::string dump;
    std::vector<std::pair<const XMLTreeElement*, bool>> stack{{&root, false}};
    while (!stack.empty()) {
        auto [element, closing] = stack.back();
        stack.pop_back();
        if (closing) {
            dump += ")";
            continue;
        }
        dump += "(";
        AppendField(dump, element->Name());
        for (const auto& attribute : element->Attributes()) {
            AppendField(dump, attribute.first);
            AppendField(dump, attribute.second);
        }
        AppendField(dump, element->TextUTF8());
        stack.push_back({element, true});
        const std::vector<XMLTreeElement>& children = element->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({&*child, false});
    }
    return dump;
}

// Whether the document leaves the reader as a fresh one would be for the
// next document: the events of the text read twice are those of the text
// read once, twice, and no element is left open.
bool IsClosedDocument(const char* text, size_t size, const std::string& once) {
    RecordingReader reader;
    reader.ParseText(text, size);
    size_t depth = reader.depth;
    reader.ParseText(text, size);
    return depth == 0 && reader.log == once + once;
}

std::string CheckReader(const char* text, size_t size, const std::vector<Fuzz::Piece>& pieces) {
    RecordingReader whole;
    whole.ParseText(text, size);
    RecordingReader cut;
    for (const Fuzz::Piece& piece : pieces)
        cut.ParseText(piece.begin, static_cast<size_t>(piece.end - piece.begin));
    if (whole.log != cut.log)
        Fuzz::Fail("the reader's events depend on where the input is cut");
    return whole.log;
}

void CheckTreeParserPL(const char* text, size_t size, const std::vector<Fuzz::Piece>& pieces,
                       const std::string& events) {
    XMLTreeParserPL parser;
    parser.ParseText(text, size);
    if (!parser.Root())
        return;
    std::string first = Dump(*parser.Root());
    XMLElementPL copy(*parser.Root());
    if (Dump(copy) != first)
        Fuzz::Fail("a deep copy differs from its tree");

    // The same document again, in pieces, through the same parser: its
    // elements are re-used level by level and the tree must come out as
    // before.
    for (const Fuzz::Piece& piece : pieces)
        parser.ParseText(piece.begin, static_cast<size_t>(piece.end - piece.begin));
    std::string second = Dump(*parser.Root());
    if (IsClosedDocument(text, size, events) && second != first)
        Fuzz::Fail("a re-used tree differs from the tree built fresh");
}

void CheckSAXTree(const char* text, size_t size, const std::vector<Fuzz::Piece>& pieces) {
    std::string whole;
    try {
        std::unique_ptr<XMLTreeElement> root = ParseXMLTree(ConstData(text, text + size));
        whole = Dump(*root);
    } catch (const FormatError&) {
    }
    XMLTreeParser builder;
    SimpleXML::SAXParser reader(&builder);
    for (const Fuzz::Piece& piece : pieces)
        reader.ParseText(piece.begin, static_cast<size_t>(piece.end - piece.begin));
    std::string cut = builder.Root() ? Dump(*builder.Root()) : std::string();
    if (whole != cut)
        Fuzz::Fail("the SAX tree depends on where the input is cut");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<Fuzz::Piece> pieces = Fuzz::CutIntoPieces(data, size);
    std::string events = CheckReader(text, size, pieces);
    CheckTreeParserPL(text, size, pieces, events);
    CheckSAXTree(text, size, pieces);
    return 0;
}
