#pragma once
// The two roles of the parts of a multipart/signed body.
#include "eval/MultipartMaker.h"

// Receives a signed body: the first part is the signed content, every later
// part a signature. The base ignores both.
class MultipartSignedReceiver {
public:
    virtual ~MultipartSignedReceiver() {}
    virtual void Begin() {}
    // The receiver of the signed content; micalg holds the bits of the hash
    // algorithms that the message names.
    virtual LineReceiver& SignedPart(int) { return IgnoreLineReceiver::Instance(); }
    virtual LineReceiver& Signature() { return IgnoreLineReceiver::Instance(); }
    virtual void End() {}
};

// Routes the parts of a signed body to a MultipartSignedReceiver.
class MultipartSignedMaker : public MultipartReceiver {
public:
    explicit MultipartSignedMaker(MultipartSignedReceiver* target = nullptr, int micalg = 0)
        : target(target), micalg(micalg) {}
    void SetTarget(MultipartSignedReceiver* receiver, int micalgBits) {
        target = receiver;
        micalg = micalgBits;
    }

    void Begin(uint64_t position) override;
    LineReceiver& Part(uint64_t position) override;
    void EndPart(uint64_t position) override;
    void End(uint64_t position) override;

private:
    MultipartSignedReceiver* target;
    int micalg;
    bool firstPartNext = true;
};

// Passes the signed content to one line receiver and drops the signatures;
// nothing is verified.
class MultipartSignedSignatureIgnorer : public MultipartSignedReceiver {
public:
    explicit MultipartSignedSignatureIgnorer(LineReceiver* signedContent) : signedContent(signedContent) {}
    LineReceiver& SignedPart(int) override { return *signedContent; }

private:
    LineReceiver* signedContent;
};
