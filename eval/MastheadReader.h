#pragma once
// MastheadReader: the chain of stages that reads a site masthead file.
#include "eval/MastheadHeaderSetMaker.h"
#include "eval/MastheadMaker.h"
#include "eval/MessageMaker.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/MultipartSignedSplitter.h"
#include "foundation/LineMaker.h"

// Reads a masthead file (a multipart/signed message around the masthead; no
// signature is verified) into a header record: the bytes cut into lines, the
// outer message split into its signed content and signature, the content read
// as a masthead whose innermost header fields fill the record, the relevance
// copied to the guard as well. Feed the bytes to Input() (Start, any number of
// Receive in any pieces, Finish); the failures of reading (NotASignedMessage,
// NotAMasthead, MastheadNestedTooDeeply, DataOverflow) pass to the caller.
// The record and the guard must outlive the reader; the record is not reset.
class MastheadReader {
public:
    // The masthead version that this program reads.
    static constexpr int referenceVersion = 2;

    MastheadReader(MastheadHeaderRecord& record, GuardReceiverBase& guard);
    MastheadReader(const MastheadReader&) = delete;
    MastheadReader& operator=(const MastheadReader&) = delete;

    DataReceiver& Input() { return lines; }

private:
    // Each stage sends to the one declared before it.
    MastheadHeaderSetMaker headerSet;
    MastheadMaker mastheadMaker;
    MessageMaker signedContent;
    MultipartSignedSignatureIgnorer signatureIgnorer;
    MultipartSignedSplitter signedSplitter;
    MessageMaker outerMessage;
    LineMaker lines;
};
