#include "eval/MastheadMaker.h"

#include "foundation/Ascii.h"

namespace {

const ConstData mastheadType("Application/x-Sarnic-Site-Masthead");

} // namespace

void MastheadMaker::Init(MastheadHeaderReceiver* headerReceiver, LineReceiver* partReceiver) {
    openMessages.clear();
    splitters.clear();
    signatureRemovers.clear();
    messageMakers.clear();
    contentType.Reset(ContentTypeId::TextPlain);
    headers = headerReceiver;
    parts = partReceiver;
    headers->Begin();
}

void MastheadMaker::Begin(uint64_t) {
    contentType.Reset(ContentTypeId::TextPlain);
    openMessages.push_back(NoBody);
    headers->Begin();
}

DataReceiver& MastheadMaker::HeaderField(uint64_t position, ConstData name) {
    if (name == ConstData("content-type"))
        return fieldMaker;
    return headers->Header(position, name);
}

LineReceiver& MastheadMaker::Body(uint64_t) {
    switch (contentType.Id()) {
    case ContentTypeId::MultipartRelated:
        if (!Ascii::EqualNoCase(contentType.Type(), mastheadType))
            throw NotAMasthead();
        splitters.push_back(std::make_unique<MultipartSplitter>(parts, contentType.Boundary()));
        openMessages.back() = RelatedBody;
        return *splitters.back();
    case ContentTypeId::MultipartSigned: {
        if (messageMakers.size() >= MaximumSignedDepth)
            throw MastheadNestedTooDeeply();
        messageMakers.push_back(std::make_unique<MessageMaker>(this));
        signatureRemovers.push_back(std::make_unique<SignatureRemover>(messageMakers.back().get()));
        splitters.push_back(
            std::make_unique<MultipartSplitter>(signatureRemovers.back().get(), contentType.Boundary()));
        openMessages.back() = SignedBody;
        return *splitters.back();
    }
    default:
        throw NotAMasthead();
    }
}

void MastheadMaker::End(uint64_t) {
    if (openMessages.empty())
        return;
    BodyKind kind = openMessages.back();
    openMessages.pop_back();
    if (kind == NoBody)
        return;
    splitters.pop_back();
    if (kind == SignedBody) {
        signatureRemovers.pop_back();
        messageMakers.pop_back();
    }
}
