// The node classes of the breakdown tree: their construction flags, type
// rules, error collection and selection.
#include "breakdown/tree/BreakdownAcceptor.h"
#include "breakdown/tree/BreakdownEvaluation.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownObject.h"
#include "breakdown/tree/BreakdownTemplate.h"
#include "breakdown/tree/BreakdownTypes.h"
#include "engine/abi/InspectorErrors.h"

#include <string>

namespace {
bool HasSyntax(const BreakdownObject* node) {
    return node && node->HasSyntaxError();
}

InspectorTypeID Singular(InspectorTypeID type) {
    type.plural = false;
    return type;
}

InspectorTypeID Plural(InspectorTypeID type, bool plural = true) {
    type.plural = plural;
    return type;
}

// " <name>" when the name is not empty, for the property message.
StringPL Bracketed(const char* prefix, const StringPL& name) {
    if (name.IsEmpty())
        return StringPL();
    StringPL text(prefix);
    text.Append(name.CStr());
    text.Append(">");
    return text;
}

StringPL Decimal(std::uint64_t value) {
    return StringPL(std::to_string(value).c_str());
}

} // namespace

void CheckSingular(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                   BreakdownNodeArena& arena) {
    if (!node || node->HasAnyError() || node->IsSingular())
        return;
    target->AddError(arena, BreakdownErrorKind::Type, token->Range(),
                     FillTemplate(message, {{"$token", ConstData(token->Text().CStr(), token->Text().Length())}}));
}

static void BooleanCheck(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                         BreakdownNodeArena& arena, bool singular) {
    if (!node || node->HasAnyError())
        return;
    const EngineTypeFunctions& api = BreakdownTypeApi();
    InspectorTypeID boolean = api.BooleanType(BreakdownRegistry(), false);
    bool fits = api.TypeInherits(Singular(node->Type()), boolean);
    if (singular ? (node->IsSingular() && fits) : fits)
        return;
    StringPL typeName = node->TypeNameOf();
    const char* plurality = node->IsPlural() ? "plural" : "singular";
    target->AddError(arena, BreakdownErrorKind::Type, token->Range(),
                     FillTemplate(message, {{"$token", ConstData(token->Text().CStr(), token->Text().Length())},
                                            {"$plurality", ConstData(plurality)},
                                            {"$type", ConstData(typeName.CStr(), typeName.Length())}}));
}

void CheckSingularBoolean(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                          BreakdownNodeArena& arena) {
    BooleanCheck(node, message, token, target, arena, true);
}

void CheckBoolean(BreakdownObject* node, const char* message, BreakdownObject* token, BreakdownObject* target,
                  BreakdownNodeArena& arena) {
    BooleanCheck(node, message, token, target, arena, false);
}

// Tokens.

void BreakdownKeyword::Accept(BreakdownAcceptor& acceptor) {
    if (MarkAccepted())
        acceptor.Keyword(this);
}

void BreakdownInteger::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena&) {
    SetContext(newContext);
    type = BreakdownTypeApi().IntegerType(BreakdownRegistry(), false);
}

void BreakdownInteger::Accept(BreakdownAcceptor& acceptor) {
    if (MarkAccepted())
        acceptor.Integer(this);
}

void BreakdownString::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena&) {
    SetContext(newContext);
    type = BreakdownTypeApi().StringType(BreakdownRegistry(), false);
}

void BreakdownString::Accept(BreakdownAcceptor& acceptor) {
    if (MarkAccepted())
        acceptor.String(this);
}

void BreakdownIt::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    usesIt = true;
    PropagateContextErrors();
    if (!newContext)
        TypeError(arena, "'$token' used without context", this);
    if (!HasAnyError())
        type = Singular(newContext->Type());
}

void BreakdownIt::Accept(BreakdownAcceptor& acceptor) {
    if (MarkAccepted())
        acceptor.It(this);
}

void BreakdownPhrase::Accept(BreakdownAcceptor& acceptor) {
    if (MarkAccepted())
        acceptor.Phrase(this);
}

void BreakdownErrorExpression::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena&) {
    SetContext(newContext);
}

void BreakdownErrorExpression::Accept(BreakdownAcceptor& acceptor) {
    if (accepted)
        return;
    accepted = true;
    acceptor.ErrorExpression(this);
}

void BreakdownWorld::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena&) {
    SetContext(newContext);
    remembered = newContext;
    type = BreakdownTypeApi().WorldType(BreakdownRegistry(), false);
}

// Whose.

BreakdownWhose::BreakdownWhose(const StringPL& text, BreakdownRange range, BreakdownObject* operand,
                               BreakdownKeyword* keyword, BreakdownObject* filter)
    : BreakdownObject(text, range), operand(operand), keyword(keyword), filter(filter) {
    syntaxError = HasSyntax(operand) || HasSyntax(filter);
}

StringPL BreakdownWhose::ComposeText(const char* source) const {
    StringPL composed("(");
    composed.Append(operand->Text().CStr());
    composed.Append(") ");
    composed.Append(keyword->Text().CStr());
    composed.Append(" ");
    composed.Append(SourceOf(source, filter->Range()).CStr());
    return composed;
}

void BreakdownWhose::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    operand->TypeCheck(newContext, arena);
    filter->TypeCheck(operand->Effective(), arena);
    TakeChildFlags(operand);
    TakeChildFlags(filter, false);
    CheckBoolean(filter, "a whose filter must have type 'boolean' (it has type '$type' now)", filter, this, arena);
    if (HasAnyError())
        return;
    type = operand->Type();
    if (BreakdownProperty* property = dynamic_cast<BreakdownProperty*>(operand))
        if (property->IsSingular())
            property->MakePlural();
}

void BreakdownWhose::CollectErrors(BreakdownErrorList& list) const {
    CollectOwnAll(list);
    operand->CollectErrors(list);
    filter->CollectSyntaxErrors(list);
    filter->CollectTypeErrors(list);
}

void BreakdownWhose::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    operand->CollectEvaluationErrors(list);
}

void BreakdownWhose::SetListenerRecursive(BreakdownObject* newListener) {
    listener = newListener;
    operand->SetListenerRecursive(newListener);
    filter->SetListenerRecursive(filter);
}

void BreakdownWhose::SelectRange(BreakdownContextRange selection) {
    SelectOwn(selection);
    const BreakdownResults& operandResults = *operand->Results();
    if (operandResults.IsEvaluated())
        filter->SelectRange(operandResults.LineRangeOfContexts(selection));
    operand->SelectRange(selection);
}

// Computed property.

BreakdownComputedProperty::BreakdownComputedProperty(const StringPL& text, BreakdownRange range,
                                                     BreakdownObject* primary, BreakdownKeyword* keyword,
                                                     BreakdownObject* operand)
    : BreakdownObject(text, range), primary(primary), keyword(keyword), operand(operand) {
    syntaxError = HasSyntax(primary) || HasSyntax(operand);
}

StringPL BreakdownComputedProperty::ComposeText(const char* source) const {
    if (primary->Range().IsEmpty())
        return StringPL();
    StringPL composed = SourceOf(source, primary->Range());
    if (!operand->Range().IsEmpty()) {
        composed.Append(" ");
        composed.Append(SourceOf(source, keyword->Range()).CStr());
        composed.Append(" ");
        composed.Append(SourceOf(source, operand->Range()).CStr());
    }
    return composed;
}

void BreakdownComputedProperty::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    operand->TypeCheck(newContext, arena);
    primary->TypeCheck(operand->Effective(), arena);
    TakeChildFlags(operand);
    TakeChildFlags(primary, operand->Range().IsEmpty());
    if (HasAnyError())
        return;
    type = Plural(primary->Type(), primary->IsPlural() || operand->IsPlural());
}

void BreakdownComputedProperty::SetListenerRecursive(BreakdownObject* newListener) {
    listener = newListener;
    primary->SetListenerRecursive(operand->Range().IsEmpty() ? newListener : primary);
    operand->SetListenerRecursive(newListener);
}

void BreakdownComputedProperty::SelectRange(BreakdownContextRange selection) {
    SelectOwn(selection);
    const BreakdownResults& operandResults = *operand->Results();
    if (operand->Range().IsEmpty())
        primary->SelectRange(selection);
    else if (operandResults.IsEvaluated())
        primary->SelectRange(operandResults.LineRangeOfContexts(selection));
    operand->SelectRange(selection);
}

// Item of.

BreakdownItemOf::BreakdownItemOf(const StringPL& text, BreakdownRange range, BreakdownKeyword* itemKeyword,
                                 BreakdownObject* index, BreakdownKeyword* ofKeyword, BreakdownObject* operand,
                                 bool plural)
    : BreakdownObject(text, range), itemKeyword(itemKeyword), index(index), ofKeyword(ofKeyword), operand(operand),
      plural(plural) {
    syntaxError = HasSyntax(index) || HasSyntax(operand);
}

void BreakdownItemOf::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    BreakdownInteger* literal = dynamic_cast<BreakdownInteger*>(index);
    if (literal)
        literal->TypeCheck(newContext, arena);
    else
        TypeError(arena, "the tuple index '$token' is not an integer literal", index);
    operand->TypeCheck(newContext, arena);
    TakeChildFlags(index);
    TakeChildFlags(operand);
    if (HasAnyError())
        return;
    std::uint64_t n = literal->Value();
    if (n >= (std::uint64_t(1) << 32)) {
        TypeError(arena, "the tuple index '$token' is too big (it's quite unreasonably large)", index);
        return;
    }
    // The record of (a, (b, (c, world))) leads through its remainders; the
    // walk ends at the first record without one.
    const InspectorTypeRecord* record = operand->Type().type;
    std::uint64_t found = 0;
    while (found < n && record && record->remainder) {
        record = record->remainder;
        ++found;
    }
    if (found == n && record && record->firstComponent) {
        type = InspectorTypeID{record->firstComponent, plural};
        return;
    }
    if (found > 0) {
        TypeError(arena, "the tuple index '$token' is too big (there are $total items in the tuple)", index,
                  {{"$total", Decimal(found)}});
    } else {
        TypeError(arena, "the argument to '$itemKeyword $ofKeyword' is not a tuple", operand,
                  {{"$itemKeyword", itemKeyword->Text()}, {"$ofKeyword", ofKeyword->Text()}});
    }
}

// Number of, exists.

BreakdownNumberOf::BreakdownNumberOf(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword,
                                     BreakdownObject* operand)
    : BreakdownObject(text, range), keyword(keyword), operand(operand) {
    syntaxError = HasSyntax(operand);
}

void BreakdownNumberOf::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (!HasAnyError())
        type = BreakdownTypeApi().IntegerType(BreakdownRegistry(), false);
}

void BreakdownExists::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (!HasAnyError())
        type = BreakdownTypeApi().BooleanType(BreakdownRegistry(), false);
}

void BreakdownNumberOf::CollectErrors(BreakdownErrorList& list) const {
    CollectOwnAll(list);
    if (evaluationError) {
        operand->CollectErrors(list);
    } else {
        operand->CollectSyntaxErrors(list);
        operand->CollectTypeErrors(list);
    }
}

void BreakdownNumberOf::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    if (evaluationError)
        operand->CollectEvaluationErrors(list);
}

// Property.

BreakdownProperty::BreakdownProperty(const StringPL& text, BreakdownRange range, BreakdownPhrase* phrase,
                                     BreakdownComputedProperty* indexPart, BreakdownKeyword* keyword,
                                     BreakdownObject* operand)
    : BreakdownObject(text, range), phrase(phrase), indexPart(indexPart), keyword(keyword), operand(operand) {
    syntaxError = HasSyntax(phrase) || HasSyntax(indexPart) || HasSyntax(operand);
}

StringPL BreakdownProperty::ComposeText(const char* source) const {
    StringPL composed = phrase->Text();
    BreakdownObject* index = indexPart->Primary();
    if (!index->Range().IsEmpty()) {
        composed.Append(" ");
        composed.Append(SourceOf(source, index->Range()).CStr());
    }
    if (!operand->Range().IsEmpty()) {
        composed.Append(" of ");
        composed.Append(SourceOf(source, operand->Range()).CStr());
    }
    return composed;
}

void BreakdownProperty::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& nodeArena) {
    arena = &nodeArena;
    SetContext(newContext);
    indexPart->TypeCheck(newContext, nodeArena);
    TakeChildFlags(operand);
    TakeChildFlags(indexPart, operand->Range().IsEmpty());
    if (HasAnyError())
        return;
    const EngineTypeFunctions& api = BreakdownTypeApi();
    try {
        property = api.ResultTypeOfProperty(phrase->Name(), indexPart->Type(), operand->Type());
        type = property.resultType;
    } catch (const OperationNotDefined&) {
        BreakdownObject* index = indexPart->Primary();
        StringPL indexName = index->Range().IsEmpty() ? StringPL() : indexPart->TypeNameOf();
        StringPL operandName = operand->Range().IsEmpty() ? StringPL() : operand->TypeNameOf();
        BreakdownRange errorRange{phrase->Range().begin, phrase->Range().end};
        if (!keyword->Range().IsEmpty())
            errorRange.end = keyword->Range().end;
        else if (!index->Range().IsEmpty())
            errorRange.end = index->Range().end;
        const StringPL& phraseText = phrase->Text();
        StringPL indexText = Bracketed(" <", indexName);
        StringPL operandText = Bracketed(" of <", operandName);
        AddError(nodeArena, BreakdownErrorKind::Type, errorRange,
                 FillTemplate("the property '$phrase$index$directObject' is not defined",
                              {{"$phrase", ConstData(phraseText.CStr(), phraseText.Length())},
                               {"$index", ConstData(indexText.CStr(), indexText.Length())},
                               {"$directObject", ConstData(operandText.CStr(), operandText.Length())}}));
    }
}

void BreakdownProperty::MakePlural() {
    if (HasAnyError() || IsPlural())
        return;
    pluralName = true;
    type.plural = true;
}

const StringPL& BreakdownProperty::ClauseText() {
    if (!pluralName)
        return Text();
    if (pluralClauseValid)
        return pluralClause;
    pluralClauseValid = true;
    std::string name = ToStdString(phrase->Name());
    std::string query = "plural name of property whose ( singular name of it is \"" + name + "\" ";
    BreakdownObject* index = indexPart->Primary();
    const EngineTypeFunctions& api = BreakdownTypeApi();
    if (!index->Range().IsEmpty())
        query += "and index type of it is type \"" + ToStdString(api.TypeName(Singular(property.indexType))) + "\" ";
    if (!operand->Range().IsEmpty())
        query += "and direct object type of it is type \"" +
                 ToStdString(api.TypeName(Singular(property.directObjectType))) + "\" ";
    query += ")";
    StringPL pluralText;
    bool found = false;
    try {
        EvaluateToString(query.c_str(), pluralText);
        found = !pluralText.IsEmpty();
    } catch (const InspectorInterruption&) {
        throw;
    } catch (...) {
        found = false;
    }
    if (!found) {
        pluralClause = Text();
        if (arena)
            AddError(*arena, BreakdownErrorKind::Evaluation, phrase->Range(),
                     StringPL(("no plural name of the property '" + name + "' was found").c_str()));
        return pluralClause;
    }
    pluralClause = pluralText;
    if (index->Range().IsEmpty()) {
        if (!operand->Range().IsEmpty()) {
            pluralClause.Append(" of ");
            pluralClause.Append(operand->Text().CStr());
        }
    } else {
        pluralClause.Append(" ");
        pluralClause.Append(indexPart->Text().CStr());
    }
    return pluralClause;
}

void BreakdownProperty::CollectErrors(BreakdownErrorList& list) const {
    CollectOwnAll(list);
    indexPart->CollectErrors(list);
    phrase->CollectSyntaxErrors(list);
}

void BreakdownProperty::CollectSyntaxErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Syntax);
    indexPart->CollectSyntaxErrors(list);
    phrase->CollectSyntaxErrors(list);
}

void BreakdownProperty::CollectTypeErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Type);
    indexPart->CollectTypeErrors(list);
}

void BreakdownProperty::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    indexPart->CollectEvaluationErrors(list);
}

// Cast.

BreakdownCast::BreakdownCast(const StringPL& text, BreakdownRange range, BreakdownObject* operand,
                             BreakdownKeyword* keyword, BreakdownPhrase* typeName)
    : BreakdownObject(text, range), operand(operand), keyword(keyword), typeName(typeName) {
    syntaxError = HasSyntax(operand) || HasSyntax(typeName);
}

void BreakdownCast::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (HasAnyError())
        return;
    try {
        type = BreakdownTypeApi().ResultTypeOfCast(operand->Type(), typeName->Name());
    } catch (const OperationNotDefined&) {
        TypeError(arena, "the cast '<$sourceType> $token $castName' is not defined", keyword,
                  {{"$sourceType", operand->TypeNameOf()}, {"$castName", typeName->Text()}});
    }
}

void BreakdownCast::CollectErrors(BreakdownErrorList& list) const {
    BreakdownObject::CollectErrors(list);
    typeName->CollectErrors(list);
}

void BreakdownCast::CollectSyntaxErrors(BreakdownErrorList& list) const {
    BreakdownObject::CollectSyntaxErrors(list);
    typeName->CollectSyntaxErrors(list);
}

// Binary constructs.

BreakdownBinaryObject::BreakdownBinaryObject(const StringPL& text, BreakdownRange range, BreakdownObject* left,
                                             BreakdownKeyword* keyword, BreakdownObject* right)
    : BreakdownObject(text, range), left(left), keyword(keyword), right(right) {
    syntaxError = HasSyntax(left) || HasSyntax(right);
}

void BreakdownBinaryObject::CheckSingularOperands(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    CheckSingular(left, "the left operand of '$token' must be singular", keyword, this, arena);
    CheckSingular(right, "the right operand of '$token' must be singular", keyword, this, arena);
}

void BreakdownBinaryOperator::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckSingularOperands(newContext, arena);
    if (HasAnyError())
        return;
    const EngineTypeFunctions& api = BreakdownTypeApi();
    try {
        type = swapped ? api.ResultTypeOfBinaryOperation(right->Type(), identity, left->Type())
                       : api.ResultTypeOfBinaryOperation(left->Type(), identity, right->Type());
    } catch (const OperationNotDefined&) {
        TypeError(arena, "the operator '$token' is not defined for the types '<$leftType> $token <$rightType>'",
                  keyword, {{"$leftType", left->TypeNameOf()}, {"$rightType", right->TypeNameOf()}});
    }
}

void BreakdownBar::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckSingularOperands(newContext, arena);
    if (HasAnyError())
        return;
    try {
        type = Singular(BreakdownTypeApi().CommonAncestorType(left->Type(), right->Type()));
    } catch (const IncompatibleTypes&) {
        TypeError(arena, "the types in '<$leftType> $token <$rightType>' are not compatible", keyword,
                  {{"$leftType", left->TypeNameOf()}, {"$rightType", right->TypeNameOf()}});
    }
}

void BreakdownCollection::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (HasAnyError())
        return;
    try {
        type = Plural(BreakdownTypeApi().CommonAncestorType(left->Type(), right->Type()));
    } catch (const IncompatibleTypes&) {
        TypeError(arena, "the types in '<$leftType> $token <$rightType>' are not compatible", keyword,
                  {{"$leftType", left->TypeNameOf()}, {"$rightType", right->TypeNameOf()}});
    }
}

void BreakdownTuple::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (!HasAnyError())
        type = BreakdownTypeApi().ResultTypeOfTupling(BreakdownRegistry(), left->Type(), right->Type());
}

void BreakdownLogicalExpression::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    CheckSingularBoolean(left,
                         "the left operand of '$token' must have type 'singular boolean' (it has type '$plurality "
                         "$type' now)",
                         keyword, this, arena);
    CheckSingularBoolean(right,
                         "the right operand of '$token' must have type 'singular boolean' (it has type '$plurality "
                         "$type' now)",
                         keyword, this, arena);
    if (!HasAnyError())
        type = BreakdownTypeApi().BooleanType(BreakdownRegistry(), false);
}

void BreakdownLogicalExpression::CollectErrors(BreakdownErrorList& list) const {
    CollectOwnAll(list);
    left->CollectErrors(list);
    if (evaluationError) {
        right->CollectErrors(list);
    } else {
        right->CollectSyntaxErrors(list);
        right->CollectTypeErrors(list);
    }
}

void BreakdownLogicalExpression::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    left->CollectEvaluationErrors(list);
    if (evaluationError)
        right->CollectEvaluationErrors(list);
}

// Prefixes.

BreakdownNot::BreakdownNot(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword,
                           BreakdownObject* operand)
    : BreakdownObject(text, range), keyword(keyword), operand(operand) {
    syntaxError = HasSyntax(operand);
}

void BreakdownNot::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    if (HasAnyError())
        return;
    CheckSingularBoolean(operand,
                         "the argument to '$token' must have type 'singular boolean' (it has type '$plurality "
                         "$type' now)",
                         keyword, this, arena);
    if (!HasAnyError())
        type = BreakdownTypeApi().BooleanType(BreakdownRegistry(), false);
}

BreakdownUnaryOperator::BreakdownUnaryOperator(const StringPL& text, BreakdownRange range, BreakdownKeyword* keyword,
                                               const UnaryOperatorID* identity, BreakdownObject* operand)
    : BreakdownObject(text, range), keyword(keyword), identity(identity), operand(operand) {
    syntaxError = HasSyntax(operand);
}

void BreakdownUnaryOperator::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    CheckChildren(newContext, arena);
    CheckSingular(operand, "the argument of '$token' must be singular", keyword, this, arena);
    if (HasAnyError())
        return;
    try {
        type = BreakdownTypeApi().ResultTypeOfUnaryOperation(identity, operand->Type());
    } catch (const OperationNotDefined&) {
        TypeError(arena, "the operator '$token' is not defined for the type '$token <$argumentType>'", keyword,
                  {{"$argumentType", operand->TypeNameOf()}});
    }
}

// If.

BreakdownIf::BreakdownIf(const StringPL& text, BreakdownRange range, BreakdownKeyword* ifKeyword,
                         BreakdownObject* condition, BreakdownKeyword* thenKeyword, BreakdownObject* thenPart,
                         BreakdownKeyword* elseKeyword, BreakdownObject* elsePart)
    : BreakdownObject(text, range), ifKeyword(ifKeyword), condition(condition), thenKeyword(thenKeyword),
      thenPart(thenPart), elseKeyword(elseKeyword), elsePart(elsePart) {
    syntaxError = HasSyntax(condition) || HasSyntax(thenKeyword) || HasSyntax(thenPart) || HasSyntax(elseKeyword) ||
                  HasSyntax(elsePart);
}

void BreakdownIf::TypeCheck(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    condition->TypeCheck(newContext, arena);
    thenPart->TypeCheck(newContext, arena);
    elsePart->TypeCheck(newContext, arena);
    TakeChildFlags(condition);
    for (BreakdownObject* branch : {thenPart, elsePart})
        if (branch->UsesIt()) {
            usesIt = true;
            PropagateContextErrors();
        }
    CheckSingularBoolean(condition,
                         "if-condition's must have type 'singular boolean' (it has type '$plurality $type' now)",
                         condition, this, arena);
    if (thenPart->HasTypeError() && elsePart->HasTypeError()) {
        TypeError(arena, "at most one branch of an if-statement may have type errors", ifKeyword);
        return;
    }
    if (HasAnyError())
        return;
    if (thenPart->HasAnyError()) {
        type = elsePart->Type();
    } else if (elsePart->HasAnyError()) {
        type = thenPart->Type();
    } else {
        try {
            type = Plural(BreakdownTypeApi().CommonAncestorType(thenPart->Type(), elsePart->Type()),
                          thenPart->IsPlural() || elsePart->IsPlural());
        } catch (const IncompatibleTypes&) {
            StringPL thenName = thenPart->TypeNameOf(), elseName = elsePart->TypeNameOf();
            AddError(arena, BreakdownErrorKind::Type, BreakdownRange{thenKeyword->Range().begin, elsePart->Range().end},
                     FillTemplate("the types in 'then <$ifTrueType> else <$ifFalseType>' are not compatible",
                                  {{"$ifTrueType", ConstData(thenName.CStr(), thenName.Length())},
                                   {"$ifFalseType", ConstData(elseName.CStr(), elseName.Length())}}));
        }
    }
}

void BreakdownIf::CollectErrors(BreakdownErrorList& list) const {
    CollectSyntaxErrors(list);
    CollectTypeErrors(list);
    CollectEvaluationErrors(list);
}

void BreakdownIf::CollectSyntaxErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Syntax);
    condition->CollectSyntaxErrors(list);
    thenPart->CollectSyntaxErrors(list);
    elsePart->CollectSyntaxErrors(list);
    thenKeyword->CollectSyntaxErrors(list);
    elseKeyword->CollectSyntaxErrors(list);
}

void BreakdownIf::CollectTypeErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Type);
    condition->CollectTypeErrors(list);
    if (thenPart->HasTypeError() && elsePart->HasTypeError()) {
        thenPart->CollectTypeErrors(list);
        elsePart->CollectTypeErrors(list);
    }
}

void BreakdownIf::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    condition->CollectEvaluationErrors(list);
    thenPart->CollectEvaluationErrors(list);
    elsePart->CollectEvaluationErrors(list);
}

void BreakdownIf::SelectRange(BreakdownContextRange selection) {
    SelectOwn(selection);
    condition->SelectRange(selection);
    if (!thenPart->HasTypeError())
        thenPart->SelectRange(selection);
    if (!elsePart->HasTypeError())
        elsePart->SelectRange(selection);
}
