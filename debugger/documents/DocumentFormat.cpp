#include "debugger/documents/DocumentFormat.h"

#include "foundation/LineReceiver.h"
#include "foundation/StringReceiver.h"
#include "foundation/TextConversion.h"
#include "foundation/XMLTreeParserPL.h"
#include "foundation/XMLWriter.h"

const char* const DocumentRootName = "SarnicDebuggerFile";

namespace {

const char* const ElementNames[] = {"JinterView", "SingleClauseView", "GraphicalBreakdownView", "Actions"};
const int KindCount = 4;

// The tree parser over the first root element only: the document ends at the
// root's end tag, and whatever follows it is ignored (the plain tree parser
// would re-use the root for a later start tag). It also tells whether every
// element it opened was closed.
class CheckedTreeParser : public XMLTreeParserPL {
public:
    void StartElement(const std::string& name, const XMLAttributeList& attributes) override {
        if (rootClosed)
            return;
        XMLTreeParserPL::StartElement(name, attributes);
        ++depth;
    }
    void EndElement(const std::string& name) override {
        if (rootClosed || depth == 0)
            return;
        XMLTreeParserPL::EndElement(name);
        rootClosed = --depth == 0;
    }
    void Characters(const std::string& text) override {
        if (!rootClosed)
            XMLTreeParserPL::Characters(text);
    }
    bool AllClosed() const { return depth == 0; }

private:
    size_t depth = 0;
    bool rootClosed = false;
};

} // namespace

const char* DocumentElementName(int kind) {
    if (kind < 1 || kind > KindCount)
        return "ErrorViewType";
    return ElementNames[kind - 1];
}

int DocumentKindOfElement(const std::string& name) {
    for (int kind = 1; kind <= KindCount; ++kind) {
        if (name == ElementNames[kind - 1])
            return kind;
    }
    return 0;
}

bool IsDocumentFileText(const std::string& content) {
    return content.compare(0, 5, "<?xml") == 0;
}

namespace {

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// The characters of wide that the code page text ansi does not give back:
// each character of wide against the one it became.
size_t ReplacedCharacters(const std::wstring& wide, const std::string& ansi) {
    WideCharBuffer back = AnsiToWide(ansi.data(), ansi.data() + ansi.size());
    const std::wstring returned(back.Begin(), back.End());
    if (returned == wide)
        return 0;
    size_t replaced = 0;
    size_t i = 0;
    size_t j = 0;
    while (i < wide.size()) {
        const bool pair = IsHighSurrogate(wide[i]) && i + 1 < wide.size();
        const size_t width = pair ? 2 : 1;
        if (j + width <= returned.size() && returned.compare(j, width, wide, i, width) == 0) {
            i += width;
            j += width;
            continue;
        }
        ++replaced;
        i += width;
        // One mark for the character, or one for each half of a pair.
        j +=
            pair && j + 1 < returned.size() && returned[j + 1] == L'?' && (i >= wide.size() || wide[i] != L'?') ? 2 : 1;
    }
    return replaced;
}

std::string WideQuestionText(const std::wstring& wide, size_t& replaced) {
    CharBuffer text = WideToAnsi(wide.data(), wide.data() + wide.size());
    std::string ansi(text.Begin(), text.End());
    replaced = ReplacedCharacters(wide, ansi);
    return ansi;
}

} // namespace

std::string PlainQuestionText(const std::string& content, size_t& replaced) {
    replaced = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        WideCharBuffer wide = Utf8ToWide(content.data() + 3, content.data() + content.size());
        return WideQuestionText(std::wstring(wide.Begin(), wide.End()), replaced);
    }
    if (content.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring wide;
        for (size_t i = 2; i + 1 < content.size(); i += 2)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(content[i]) |
                                         static_cast<unsigned char>(content[i + 1]) << 8);
        return WideQuestionText(wide, replaced);
    }
    return content;
}

std::string PlainQuestionText(const std::string& content) {
    size_t replaced = 0;
    return PlainQuestionText(content, replaced);
}

std::string BuildDocumentText(int kind, const std::string& text) {
    return BuildDocumentText(std::vector<DocumentTab>{DocumentTab{kind, text}});
}

std::string BuildDocumentText(const std::vector<DocumentTab>& tabs) {
    std::string result;
    StringReceiver receiver(&result);
    LineFlattener lines;
    lines.WithCRLF(&receiver);
    XMLWriter writer(&lines, XMLWriter::Indented);
    writer.StartDocument(DocumentRootName);
    for (const DocumentTab& tab : tabs) {
        writer.StartElementByName(DocumentElementName(tab.kind));
        writer.Text(ConstData(tab.text.data(), tab.text.data() + tab.text.size()));
        writer.EndElement();
    }
    writer.EndDocument();
    return result;
}

DocumentReadResult ReadDocumentText(const std::string& content, std::vector<DocumentTab>& tabs) {
    tabs.clear();
    CheckedTreeParser parser;
    parser.ParseText(content.data(), content.size());
    XMLElementPL* root = parser.Root();
    if (!root || !parser.AllClosed())
        return DocumentReadResult::NotWellFormed;
    for (XMLElementPL& child : root->Children()) {
        int kind = DocumentKindOfElement(child.Name());
        if (kind != 0)
            tabs.push_back(DocumentTab{kind, child.Text()});
    }
    return tabs.empty() ? DocumentReadResult::NoTabs : DocumentReadResult::Read;
}
