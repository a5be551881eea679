#pragma once
// The reader of a message that must be multipart/signed.
#include "eval/ContentTypeReceiver.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/StructuredFieldMaker.h"
#include "foundation/MessageReceiver.h"

// A MessageReceiver that reads the Content-Type field and, at the body,
// throws NotASignedMessage unless the message is multipart/signed; otherwise
// it cuts the body at its boundary and hands the parts to the target. Other
// header fields, the "protocol" parameter and the signatures are not looked
// at. The target must be set before the message starts.
class MultipartSignedSplitter : public MessageReceiver {
public:
    MultipartSignedSplitter() : fieldMaker(&contentType) {}
    void SetTarget(MultipartSignedReceiver* receiver) { target = receiver; }

    void Begin(uint64_t position) override;
    DataReceiver& HeaderField(uint64_t position, ConstData name) override;
    void EndHeaderField(uint64_t) override {}
    LineReceiver& Body(uint64_t position) override;
    void End(uint64_t) override {}

private:
    MultipartSignedReceiver* target = nullptr;
    ContentTypeReceiver contentType;
    StructuredFieldMaker fieldMaker;
    MultipartSignedMaker signedMaker;
    MultipartMaker partMaker;
    MultipartBoundaryMaker boundaryMaker;
};
