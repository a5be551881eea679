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

std::string PlainQuestionText(const std::string& content) {
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        CharBuffer text = Utf8ToAnsi(content.data() + 3, content.data() + content.size());
        return std::string(text.Begin(), text.End());
    }
    if (content.compare(0, 2, "\xFF\xFE") == 0) {
        std::wstring wide;
        for (size_t i = 2; i + 1 < content.size(); i += 2)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(content[i]) |
                                         static_cast<unsigned char>(content[i + 1]) << 8);
        CharBuffer text = WideToAnsi(wide.data(), wide.data() + wide.size());
        return std::string(text.Begin(), text.End());
    }
    return content;
}

std::string BuildDocumentText(int kind, const std::string& text) {
    std::string result;
    StringReceiver receiver(&result);
    LineFlattener lines;
    lines.WithCRLF(&receiver);
    XMLWriter writer(&lines, XMLWriter::Indented);
    writer.StartDocument(DocumentRootName);
    writer.StartElementByName(DocumentElementName(kind));
    writer.Text(ConstData(text.data(), text.data() + text.size()));
    writer.EndElement();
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
