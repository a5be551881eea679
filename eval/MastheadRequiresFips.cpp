#include "eval/MastheadRequiresFips.h"

#include "eval/MastheadHeaderSetMaker.h"
#include "eval/MastheadMaker.h"
#include "foundation/LineMaker.h"
#include "eval/MessageMaker.h"
#include "eval/MultipartSignedSplitter.h"
#include "foundation/ReadFileToReceiver.h"

namespace {

// The masthead version that this program reads.
constexpr int referenceMastheadVersion = 2;

} // namespace

bool MastheadRequiresFips(const FileLocation& masthead) {
    MastheadHeaderRecord record;
    record.Reset();
    GuardReceiverBase guard;
    MastheadHeaderSetMaker headerSet(&guard);
    headerSet.SetRecord(&record, referenceMastheadVersion);

    MastheadMaker mastheadMaker;
    mastheadMaker.Init(&headerSet, &IgnoreLineReceiver::Instance());
    MessageMaker signedContent(&mastheadMaker);
    MultipartSignedSignatureIgnorer signatureIgnorer(&signedContent);
    MultipartSignedSplitter signedSplitter;
    signedSplitter.SetTarget(&signatureIgnorer);
    MessageMaker outerMessage(&signedSplitter);
    LineMaker lines(&outerMessage);

    ReadFileToReceiver(masthead, &lines, 0);
    return record.requireFipsCryptography != 0;
}
