#include "eval/ComplianceDocument.h"

#include "foundation/BufferingReceiver.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/LineReceiver.h"
#include "foundation/XMLTreeParserPL.h"
#include "foundation/XMLWriter.h"

#include <cstring>

namespace {

// The tree reader, counting the elements still open, which the tree reader
// does not tell.
class ComplianceDocumentReader : public XMLTreeParserPL {
public:
    void StartElement(const std::string& name, const XMLAttributeList& attributes) override {
        XMLTreeParserPL::StartElement(name, attributes);
        ++openCount;
    }
    void EndElement(const std::string& name) override {
        XMLTreeParserPL::EndElement(name);
        if (openCount > 0)
            --openCount;
    }
    bool HasOpenElements() const { return openCount > 0; }

private:
    size_t openCount = 0;
};

struct ComplianceItem {
    std::string designator;
    std::string expression;
    std::string description;
    std::string comment;
};

// The four fields of an item; a missing child is empty, the last of a name
// wins.
ComplianceItem CollectItem(XMLElementPL& element) {
    ComplianceItem item;
    for (XMLElementPL& child : element.Children()) {
        const std::string& name = child.Name();
        if (name == "Designator")
            item.designator = child.Text();
        else if (name == "Expression")
            item.expression = child.Text();
        else if (name == "Description")
            item.description = child.Text();
        else if (name == "Comment")
            item.comment = child.Text();
    }
    return item;
}

// Exactly "True" but for letter case; a value holding a NUL is not.
bool IsTrue(const InspectorValue& value) {
    return value.length == 4 && _strnicmp(value.text, "True", 4) == 0;
}

void ReadDocument(const FileLocation& source, ComplianceDocumentReader& reader) {
    WindowsPlatform::FileReadingPath file(source);
    char buffer[4096];
    for (FileReadingLoop loop(WritableRange(buffer, buffer + sizeof buffer), file, 0); !loop.IsDone(); loop.NextChunk())
        reader.Parse(loop.Chunk());
    file.Close();
}

// Appends the item's response items; false when some value was not "True" or
// the item failed.
bool EvaluateItem(const ComplianceItem& item, EvalContext& context, std::vector<ResponseItem>& items) {
    StringGuardReceiver guard(&context);
    ExpressionMessageMaker messages;
    bool allTrue = true;
    bool failed =
        !PrepareComplianceExpression(ConstData(item.expression.data(), item.expression.size()), guard, messages);
    if (!failed) {
        try {
            InspectorExpression& expression = guard.Expression();
            for (const InspectorValue* value = expression.FirstValue(); value; value = expression.NextValue()) {
                items.emplace_back(item.designator, std::string(value->text, value->length), item.description,
                                   item.comment);
                if (!IsTrue(*value))
                    allTrue = false;
            }
        } catch (...) {
            messages.HandleEvaluationException();
            failed = true;
        }
    }
    if (failed) {
        const ConstData message = messages.Message();
        items.emplace_back(item.designator, "Error: " + std::string(message.begin, message.Size()), item.description,
                           item.comment);
        allTrue = false;
    }
    return allTrue;
}

} // namespace

ResponseItem::ResponseItem(const char* designator, const char* result, const char* description, const char* comment)
    : designator(designator ? designator : ""), result(result ? result : ""),
      description(description ? description : ""), comment(comment ? comment : "") {}

bool PrepareComplianceExpression(ConstData expression, StringGuardReceiver& guard, ExpressionMessageMaker& messages) {
    guard.Reset();
    try {
        guard.BeginClause();
        guard.Text(expression.begin, expression.end);
        guard.EndClause();
        guard.EndText();
    } catch (...) {
        messages.HandleParseException();
        return false;
    }
    try {
        guard.Expression().CoerceToString();
    } catch (...) {
        messages.HandleCoercionException();
        return false;
    }
    return true;
}

bool EvaluateComplianceDocument(const FileLocation& source, const FileLocation& destination, EvalContext& context) {
    ComplianceDocumentReader reader;
    ReadDocument(source, reader);
    if (reader.HasOpenElements())
        throw ClientComplianceResponseReadFailure();
    XMLElementPL* root = reader.Root();
    if (!root)
        throw ClientComplianceDocReadFailure();
    if (root->Name() != "KVEClientComplianceDocument")
        throw ClientComplianceDocBadDocumentType();

    bool allTrue = true;
    std::vector<ResponseItem> items;
    for (XMLElementPL& child : root->Children()) {
        if (child.Name() != "ComplianceItem")
            continue;
        if (!EvaluateItem(CollectItem(child), context, items))
            allTrue = false;
    }
    WriteComplianceResponse(destination, items);
    return allTrue;
}

void WriteComplianceResponse(const FileLocation& destination, const std::vector<ResponseItem>& items) {
    FileReplacingDataSink sink;
    sink.SetTarget(destination, destination);
    // The writer passes on many small pieces; the file gets them gathered.
    BufferingReceiver gathered(sink);
    LineFlattener flattener;
    flattener.WithCRLF(&gathered);
    XMLWriter writer(&flattener, XMLWriter::Indented);

    XMLAttributeListPL attributes;
    attributes.Append(Pair<StringPL, StringPL>(StringPL("Version"), StringPL("1.0")));
    writer.StartDocument("KVEClientComplianceResponse", attributes);
    auto field = [&writer](const char* name, const std::string& text) {
        writer.StartElementByName(name);
        writer.Text(ConstData(text.data(), text.size()));
        writer.EndElement();
    };
    for (const ResponseItem& item : items) {
        writer.StartElementByName("ResponseItem");
        field("Designator", item.designator);
        field("Result", item.result);
        field("Description", item.description);
        field("Comment", item.comment);
        writer.EndElement();
    }
    writer.EndDocument();
}
