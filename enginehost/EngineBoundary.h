#pragma once
// The types of the engine boundary that the host services use: the inspector
// failures that the host's call-backs throw to the engine, the interrupter
// facet, and the records filled for the engine (FipsStatus, CertificateInfo).
//
// These cross the engine boundary, so the shared ABI headers own them; this
// header holds the host's copy of their declarations until then, with the
// same names, messages, virtual orders and layouts.
#include "foundation/DebuggableException.h"
#include "foundation/FixedText.h"
#include "foundation/Time.h"

#include <cstddef>
#include <cstdint>

// Polled by long host operations on behalf of the engine.
class InspectorInterrupter {
public:
    virtual ~InspectorInterrupter() {}
    virtual bool ShouldContinue() = 0;
    // Throws the interruption; never returns.
    virtual void Interrupt() = 0;
};

// The crypto library's FIPS state and the program's request, for the engine.
struct FipsStatus {
    bool active;
    bool requested;
    // The request text; valid until the next SetFipsRequest.
    const char* text;
    bool hasDetails;
    // The three detail fields are written only when hasDetails is true.
    uint8_t detail1;
    uint8_t detail2;
    const char* detailText;
};

// A certificate's SHA-1 fingerprint (40 lower-case hexadecimal digits) and
// its notBefore time.
struct CertificateInfo {
    FixedText<40> fingerprint;
    Time validityStart;
};

#if defined(__i386__)
static_assert(offsetof(FipsStatus, requested) == 1 && offsetof(FipsStatus, text) == 4 &&
                  offsetof(FipsStatus, hasDetails) == 8 && offsetof(FipsStatus, detail1) == 9 &&
                  offsetof(FipsStatus, detail2) == 10 && offsetof(FipsStatus, detailText) == 12,
              "FipsStatus layout is fixed by the engine");
static_assert(offsetof(CertificateInfo, validityStart) == 48, "CertificateInfo layout is fixed by the engine");
#endif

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
