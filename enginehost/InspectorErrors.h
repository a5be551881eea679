#pragma once
// The inspector failures that the host's call-backs throw to the engine.
//
// These classes cross the engine boundary: the shared ABI headers declare
// InspectorDefinedError and NoInspectorContext, and the host's classes derive
// from those once they are available. Until then they derive from
// DebuggableException and keep the same names and messages.
#include "foundation/DebuggableException.h"

// An inspector failure with a fixed message of the inspector's own.
class InspectorDefinedError : public DebuggableException {
public:
    virtual const char* Message() const = 0;
};

// The host offers no context for the inspector that asked.
class NoInspectorContext : public DebuggableException {};

class auInspectorDefinedError : public InspectorDefinedError {
public:
    const char* Message() const override { return "application usage inspector is disabled"; }
};

class ausInspectorDefinedError : public InspectorDefinedError {
public:
    const char* Message() const override { return "application usage summary inspector is disabled"; }
};

// The message holds "<name>" as it stands; no name is put in.
class ausNameInspectorDefinedError : public InspectorDefinedError {
public:
    const char* Message() const override {
        return "application usage summary <name> not configured for tracking";
    }
};
