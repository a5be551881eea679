#pragma once
// The failures of signed messages.
#include "foundation/DebuggableException.h"

#include <memory>
#include <string>

// What a signature failure can tell about its cause.
class SignatureDiagnostic {
public:
    virtual ~SignatureDiagnostic() {}
    virtual std::string Text() const = 0;
};

// Base of the signature failures. what() is the class text, followed by " ("
// the diagnostic's text ")" when a diagnostic is held; the text is made once.
// A copy takes the diagnostic over from its source.
class NoAuthorizedSignature : public DebuggableException {
public:
    NoAuthorizedSignature() {}
    explicit NoAuthorizedSignature(std::unique_ptr<SignatureDiagnostic> diagnostic)
        : diagnostic(std::move(diagnostic)) {}
    NoAuthorizedSignature(const NoAuthorizedSignature& other)
        : DebuggableException(other), diagnostic(std::move(other.diagnostic)), text(other.text) {}
    NoAuthorizedSignature& operator=(const NoAuthorizedSignature&) = delete;

    const char* what() const noexcept override {
        if (text.empty()) {
            try {
                std::string made = DebuggableException::what();
                if (diagnostic)
                    made += " (" + diagnostic->Text() + ")";
                text = made;
            } catch (...) {
                return DebuggableException::what();
            }
        }
        return text.c_str();
    }
    const SignatureDiagnostic* Diagnostic() const { return diagnostic.get(); }

private:
    mutable std::unique_ptr<SignatureDiagnostic> diagnostic;
    mutable std::string text;
};

class NoVerifiedSignature : public NoAuthorizedSignature {
public:
    using NoAuthorizedSignature::NoAuthorizedSignature;
};

// A message that must be multipart/signed has another content type.
class NotASignedMessage : public NoVerifiedSignature {};
