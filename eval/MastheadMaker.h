#pragma once
// The reader of a site masthead's signed content.
#include "eval/ContentTypeReceiver.h"
#include "eval/MastheadHeaderSetMaker.h"
#include "eval/MessageMaker.h"
#include "eval/MultipartSplitter.h"
#include "eval/SignatureRemover.h"
#include "eval/StructuredFieldMaker.h"
#include "foundation/DebuggableException.h"
#include "foundation/MessageReceiver.h"

#include <memory>
#include <vector>

// The signed content of a masthead is neither a masthead-typed
// multipart/related message nor multipart/signed.
class NotAMasthead : public DebuggableException {};

// The signed content is wrapped in more multipart/signed layers than the
// reader follows.
class MastheadNestedTooDeeply : public NotAMasthead {};

// A MessageReceiver for the signed content of a masthead: a multipart/related
// message whose "type" parameter is "Application/x-Sarnic-Site-Masthead" (in
// any case), or a multipart/signed message whose first part is read as signed
// content again. The header fields of every message go to the header
// receiver, which is told Begin at the start of each, so the innermost
// message's fields are what it keeps. The parts of the related body go to
// the part receiver; signatures are dropped. Anything else throws
// NotAMasthead from Body.
class MastheadMaker : public MessageReceiver {
public:
    // The most multipart/signed layers followed inside one another.
    static constexpr size_t MaximumSignedDepth = 64;

    MastheadMaker() : fieldMaker(&contentType) {}
    MastheadMaker(const MastheadMaker&) = delete;
    MastheadMaker& operator=(const MastheadMaker&) = delete;

    // Forgets the stages of an earlier reading, stores both receivers (not
    // owned) and tells the header receiver Begin.
    void Init(MastheadHeaderReceiver* headerReceiver, LineReceiver* partReceiver);

    void Begin(uint64_t position) override;
    DataReceiver& HeaderField(uint64_t position, ConstData name) override;
    void EndHeaderField(uint64_t) override {}
    LineReceiver& Body(uint64_t position) override;
    // Destroys the stages that this message's Body made.
    void End(uint64_t position) override;

private:
    enum BodyKind { NoBody, RelatedBody, SignedBody };

    ContentTypeReceiver contentType;
    StructuredFieldMaker fieldMaker;
    MastheadHeaderReceiver* headers = nullptr;
    LineReceiver* parts = nullptr;
    // One entry per message begun and not yet ended, innermost last.
    std::vector<BodyKind> openMessages;
    std::vector<std::unique_ptr<MultipartSplitter>> splitters;
    std::vector<std::unique_ptr<MessageMaker>> messageMakers;
    std::vector<std::unique_ptr<SignatureRemover>> signatureRemovers;
};
