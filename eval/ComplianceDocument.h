#pragma once
// Compliance documents and compliance responses: a document lists items, each
// with a designator, a relevance expression, a description and a comment;
// the response holds one item per answer value, or per failed item.
//
// Document (elements compared exactly): root "KVEClientComplianceDocument",
// its children "ComplianceItem", and in an item "Designator", "Expression",
// "Description" and "Comment". Response: root "KVEClientComplianceResponse"
// with Version="1.0", its children "ResponseItem" with "Designator",
// "Result", "Description" and "Comment" in this order, tab-indented, lines
// ended by CR LF.
#include "enginehost/EvalContext.h"
#include "enginehost/ExpressionMessageMaker.h"
#include "enginehost/InspectorExpression.h"
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"

#include <string>
#include <vector>

// The read failures of a compliance document. They carry nothing and are
// deliberately not derived from std::exception.
// The input ended with elements still open.
class ClientComplianceResponseReadFailure {};
// The input holds no root element.
class ClientComplianceDocReadFailure {};
// The root element is not "KVEClientComplianceDocument".
class ClientComplianceDocBadDocumentType {};

// One item of the response. A null text counts as empty.
struct ResponseItem {
    ResponseItem(const char* designator, const char* result, const char* description, const char* comment);
    ResponseItem(std::string designator, std::string result, std::string description, std::string comment)
        : designator(std::move(designator)), result(std::move(result)), description(std::move(description)),
          comment(std::move(comment)) {}

    std::string designator;
    std::string result;
    std::string description;
    std::string comment;
};

// Evaluates every item of the source document in document order and writes
// the response to the destination; true when every result is "True" (any
// case) and no item failed. One item's failure becomes its "Error: " item and
// does not stop the others. The read failures above leave no response; file
// errors of either file pass to the caller. The destination is replaced only
// by a complete response, so it may be the source itself.
bool EvaluateComplianceDocument(const FileLocation& source, const FileLocation& destination, EvalContext& context);

// Makes the guard's expression, "(" expression ")", ready to deliver string
// values; false after the message maker has recorded why not.
bool PrepareComplianceExpression(ConstData expression, StringGuardReceiver& guard, ExpressionMessageMaker& messages);

// Writes the response with the items in order.
void WriteComplianceResponse(const FileLocation& destination, const std::vector<ResponseItem>& items);
