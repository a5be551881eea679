#pragma once
// EvaluationState: what one evaluation carries down its tree: the host's
// context with its facets, the values "it" stands for, and the interrupter.
#include "engine/EngineValue.h"
#include "engine/abi/InspectorContext.h"

#include <vector>

class EvaluationState {
public:
    // context may be null: then every host call-back answers NoInspectorContext.
    explicit EvaluationState(InspectorContext* context);

    // Throws InspectorInterruption when the context's interrupter asks to stop.
    void Poll();

    // The facet of the context of that class, or null.
    template <class Facet> Facet* Find() const { return context ? dynamic_cast<Facet*>(context) : nullptr; }
    // The facet, or NoInspectorContext.
    template <class Facet> Facet& Require() const {
        Facet* facet = Find<Facet>();
        if (!facet)
            throw NoInspectorContext();
        return *facet;
    }
    // A table entry of a facet, or NoInspectorContext when it is still null.
    template <class Entry> static Entry Entry_(Entry entry) {
        if (!entry)
            throw NoInspectorContext();
        return entry;
    }

    // The innermost value "it" stands for; the caller keeps the value alive.
    const EngineValue& It() const { return *its.back(); }
    void PushIt(const EngineValue& value) { its.push_back(&value); }
    void PopIt() { its.pop_back(); }

    InspectorContext* Context() const { return context; }

private:
    InspectorContext* context;
    InspectorInterrupter* interrupter;
    std::vector<const EngineValue*> its;
};

// Binds "it" for one scope.
class ItScope {
public:
    ItScope(EvaluationState& state, const EngineValue& value) : state(state) { state.PushIt(value); }
    ~ItScope() { state.PopIt(); }
    ItScope(const ItScope&) = delete;
    ItScope& operator=(const ItScope&) = delete;

private:
    EvaluationState& state;
};
