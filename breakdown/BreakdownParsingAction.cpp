#include "breakdown/BreakdownParsingAction.h"

#include "breakdown/BreakdownSemantics.h"

void BreakdownParsingAction::Apply(GuardRPNSemantics&) const {}

void BreakdownNumeralAction::Apply(GuardRPNSemantics& semantics) const {
    semantics.Integer(value);
}

void BreakdownStringAction::Apply(GuardRPNSemantics& semantics) const {
    semantics.String(content);
}

void BreakdownPhraseAction::Apply(GuardRPNSemantics& semantics) const {
    semantics.Phrase(phrase);
}

void BreakdownOperatorAction::Apply(GuardRPNSemantics& semantics) const {
    action->Apply(semantics);
}

void GuardParsingAction::Apply(GuardRPNSemantics&) const {}

void GuardOperatorAction::Apply(GuardRPNSemantics& semantics) const {
    semantics.Operator(info);
}

void GuardItAction::Apply(GuardRPNSemantics& semantics) const {
    semantics.It();
}
