#include "breakdown/tree/BreakdownObject.h"

#include "breakdown/tree/BreakdownAcceptor.h"
#include "breakdown/tree/BreakdownNodeArena.h"
#include "breakdown/tree/BreakdownTemplate.h"
#include "breakdown/tree/BreakdownTypes.h"

#include <initializer_list>
#include <string>

namespace {
const char ContextualClauseTemplate[] =
    "(if exists $itOrTrue whose ((true) of ($clause)) then ($clause) else nothing) $ofContext";

ConstData DataOf(const StringPL& text) {
    return ConstData(text.CStr(), text.Length());
}
} // namespace

const EngineTypeFunctions& BreakdownTypeApi() {
    if (!EngineTypeApi.LoadedInspectorDictionary || !EngineTypeApi.ResultTypeOfTupling)
        throw BreakdownTypeRegistryNotBound();
    return EngineTypeApi;
}

TypeRegistry* BreakdownRegistry() {
    return BreakdownTypeApi().LoadedInspectorDictionary();
}

BreakdownObject::BreakdownObject(const StringPL& text, BreakdownRange range) : text(text), range(range) {}

const std::shared_ptr<BreakdownResults>& BreakdownObject::Results() const {
    if (!results)
        results = std::make_shared<BreakdownResults>();
    return results;
}

StringPL BreakdownObject::SourceOf(const char* source, BreakdownRange part) {
    if (part.IsEmpty())
        return StringPL();
    return StringPLFromRange(ConstData(source + part.begin, source + part.end));
}

StringPL BreakdownObject::ComposeText(const char* source) const {
    return SourceOf(source, deferredRange);
}

void BreakdownObject::MaterializeText() const {
    const char* source = deferredSource;
    deferredSource = nullptr;
    text = ComposeText(source);
}

void BreakdownObject::AddError(const BreakdownError* record) {
    switch (record->kind) {
    case BreakdownErrorKind::Syntax:
        syntaxError = true;
        break;
    case BreakdownErrorKind::Type:
        typeError = true;
        break;
    default:
        evaluationError = true;
        break;
    }
    errors.push_back(record);
}

void BreakdownObject::AddError(BreakdownNodeArena& arena, std::int32_t kind, BreakdownRange errorRange,
                               const StringPL& message) {
    AddError(arena.Make<BreakdownError>(BreakdownError{kind, errorRange, message}));
}

StringPL BreakdownObject::TypeNameOf() const {
    if (!type.type)
        return StringPL();
    return StringPLFromRange(BreakdownTypeApi().TypeName(type));
}

void BreakdownObject::SetContext(BreakdownObject* newContext) {
    context = newContext;
    PropagateContextErrors();
}

void BreakdownObject::PropagateContextErrors() {
    if (!context)
        return;
    if (context->syntaxError)
        syntaxError = true;
    if (context->typeError)
        typeError = true;
}

void BreakdownObject::CollectOwn(BreakdownErrorList& list, std::int32_t kind) const {
    for (const BreakdownError* error : errors)
        if (error->kind == kind)
            list.push_back(error);
}

void BreakdownObject::CollectOwnAll(BreakdownErrorList& list) const {
    list.insert(list.end(), errors.begin(), errors.end());
}

void BreakdownObject::CollectChildren(BreakdownErrorList& list,
                                      void (BreakdownObject::*collect)(BreakdownErrorList&) const) const {
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (BreakdownObject* child = Child(i))
            (child->*collect)(list);
}

void BreakdownObject::CollectErrors(BreakdownErrorList& list) const {
    CollectOwnAll(list);
    CollectChildren(list, &BreakdownObject::CollectErrors);
}

void BreakdownObject::CollectSyntaxErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Syntax);
    CollectChildren(list, &BreakdownObject::CollectSyntaxErrors);
}

void BreakdownObject::CollectTypeErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Type);
    CollectChildren(list, &BreakdownObject::CollectTypeErrors);
}

void BreakdownObject::CollectEvaluationErrors(BreakdownErrorList& list) const {
    CollectOwn(list, BreakdownErrorKind::Evaluation);
    CollectChildren(list, &BreakdownObject::CollectEvaluationErrors);
}

void BreakdownObject::SetListenerRecursive(BreakdownObject* newListener) {
    listener = newListener;
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (BreakdownObject* child = Child(i))
            child->SetListenerRecursive(newListener);
}

void BreakdownObject::SelectOwn(BreakdownContextRange selection) {
    Results()->SetSelectedRange(selection);
}

void BreakdownObject::SelectRange(BreakdownContextRange selection) {
    SelectOwn(selection);
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (BreakdownObject* child = Child(i))
            child->SelectRange(selection);
}

void BreakdownObject::ResetSelection() {
    Results()->SelectAll();
    for (std::size_t i = 0; i < ChildCount(); ++i)
        if (BreakdownObject* child = Child(i))
            child->ResetSelection();
}

void BreakdownObject::NotifySelection(BreakdownContextRange selection) {
    if (listener)
        listener->SelectRange(selection);
}

const StringPL& BreakdownObject::ContextualClauseText() {
    if (contextualClauseValid)
        return contextualClause;
    const StringPL& clause = ClauseText();
    StringPL ofContext;
    if (context) {
        ofContext = "of ";
        ofContext.Append(context->ContextualClauseText().CStr());
    }
    contextualClause = FillTemplate(ContextualClauseTemplate, {{"$itOrTrue", ConstData(context ? "it" : "true")},
                                                               {"$clause", DataOf(clause)},
                                                               {"$ofContext", DataOf(ofContext)}});
    contextualClauseValid = true;
    return contextualClause;
}

void BreakdownObject::TakeChildFlags(const BreakdownObject* child, bool takeUsesIt) {
    if (!child)
        return;
    if (child->typeError)
        typeError = true;
    if (takeUsesIt && child->usesIt) {
        usesIt = true;
        PropagateContextErrors();
    }
}

void BreakdownObject::CheckChildren(BreakdownObject* newContext, BreakdownNodeArena& arena) {
    SetContext(newContext);
    for (std::size_t i = 0; i < ChildCount(); ++i) {
        BreakdownObject* child = Child(i);
        if (!child)
            continue;
        child->TypeCheck(newContext, arena);
        TakeChildFlags(child);
    }
}

void BreakdownObject::TypeError(BreakdownNodeArena& arena, const char* message, const BreakdownObject* token,
                                std::initializer_list<std::pair<const char*, StringPL>> values) {
    std::vector<BreakdownPlaceholder> placeholders;
    placeholders.push_back({"$token", DataOf(token->Text())});
    for (const auto& value : values)
        placeholders.push_back({value.first, DataOf(value.second)});
    StringPL filled = FillTemplate(message, placeholders.data(), placeholders.data() + placeholders.size());
    AddError(arena, BreakdownErrorKind::Type, token->Range(), filled);
}
