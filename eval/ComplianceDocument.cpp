#include "eval/ComplianceDocument.h"

#include "foundation/BufferingReceiver.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/LineReceiver.h"
#include "foundation/SimpleXMLParserPL.h"
#include "foundation/XMLWriter.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct ComplianceItem {
    std::string designator;
    std::string expression;
    std::string description;
    std::string comment;
};

// Reads the items straight from the reader's events, as a tree of the
// document would give them, without building the tree: the root is the last
// element opened at the top level, its items are its children named
// "ComplianceItem", and an item's field is the own text of its last child of
// that name (a missing child leaves the field empty). An end tag closes the
// innermost open element whatever its name.
class ComplianceDocumentReader : public SimpleXMLParserPL {
public:
    void StartElement(const std::string& name, const XMLAttributeList&) override {
        ++depth;
        if (depth == 1) {
            hasRoot = true;
            rootName = name;
            items.clear();
            field = nullptr;
        } else if (depth == 2) {
            inItem = name == "ComplianceItem";
            if (inItem)
                items.emplace_back();
        } else if (depth == 3 && inItem) {
            field = FieldNamed(items.back(), name);
            if (field)
                field->clear();
        }
    }
    void EndElement(const std::string&) override {
        if (depth == 0)
            return;
        if (depth == 3)
            field = nullptr;
        else if (depth == 2)
            inItem = false;
        --depth;
    }
    void Characters(const std::string& text) override {
        if (depth == 3 && field)
            field->append(text);
    }

    bool HasOpenElements() const { return depth > 0; }
    bool HasRoot() const { return hasRoot; }
    const std::string& RootName() const { return rootName; }
    const std::vector<ComplianceItem>& Items() const { return items; }

private:
    static std::string* FieldNamed(ComplianceItem& item, const std::string& name) {
        if (name == "Designator")
            return &item.designator;
        if (name == "Expression")
            return &item.expression;
        if (name == "Description")
            return &item.description;
        if (name == "Comment")
            return &item.comment;
        return nullptr;
    }

    size_t depth = 0;
    bool hasRoot = false;
    bool inItem = false;
    std::string rootName;
    std::vector<ComplianceItem> items;
    // The field that the open child of the current item fills, or null.
    std::string* field = nullptr;
};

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
// The guard is the document's one expression; the item's evaluation starts
// with the caches cleared, as with a guard of its own.
bool EvaluateItem(const ComplianceItem& item, StringGuardReceiver& guard, std::vector<ResponseItem>& items) {
    guard.Expression().ClearCaches();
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
    if (!reader.HasRoot())
        throw ClientComplianceDocReadFailure();
    if (reader.RootName() != "KVEClientComplianceDocument")
        throw ClientComplianceDocBadDocumentType();

    bool allTrue = true;
    std::vector<ResponseItem> items;
    items.reserve(reader.Items().size());
    StringGuardReceiver guard(&context);
    for (const ComplianceItem& item : reader.Items())
        if (!EvaluateItem(item, guard, items))
            allTrue = false;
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
    const XMLAttributeListPL none;
    auto field = [&writer, &none](const char* name, const std::string& text) {
        writer.StartElement(ConstData(name), none);
        writer.Text(ConstData(text.data(), text.size()));
        writer.EndElement();
    };
    for (const ResponseItem& item : items) {
        writer.StartElement(ConstData("ResponseItem"), none);
        field("Designator", item.designator);
        field("Result", item.result);
        field("Description", item.description);
        field("Comment", item.comment);
        writer.EndElement();
    }
    writer.EndDocument();
}
