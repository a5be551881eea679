#include "eval/MultipartSignedSplitter.h"

#include "eval/NoAuthorizedSignature.h"

void MultipartSignedSplitter::Begin(uint64_t) {
    contentType.Reset(ContentTypeId::TextPlain);
}

DataReceiver& MultipartSignedSplitter::HeaderField(uint64_t, ConstData name) {
    if (name == ConstData("content-type"))
        return fieldMaker;
    return IgnoreDataReceiver::Instance();
}

LineReceiver& MultipartSignedSplitter::Body(uint64_t) {
    if (contentType.Id() != ContentTypeId::MultipartSigned)
        throw NotASignedMessage();
    signedMaker.SetTarget(target, contentType.Micalg());
    partMaker.SetTarget(&signedMaker);
    boundaryMaker.SetBoundary(contentType.Boundary());
    boundaryMaker.SetTarget(&partMaker);
    return boundaryMaker;
}
