// The multipart readers. The input's first line is a boundary, the rest a
// multipart body; the whole input is also read as a message that must be
// multipart/signed. Invariant: the parts, their lines and positions, and any
// refusal are the same whether the input comes whole or cut into pieces.
#include "eval/MessageMaker.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/MultipartSignedSplitter.h"
#include "eval/MultipartSplitter.h"
#include "eval/tests/EventLog.h"
#include "foundation/DebuggableException.h"
#include "foundation/LineMaker.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

void Feed(DataReceiver& receiver, const std::vector<Fuzz::Piece>& pieces) {
    receiver.Start();
    for (const Fuzz::Piece& piece : pieces)
        receiver.Receive(piece.begin, piece.end);
    receiver.Finish();
}

void Caught(EventLog& log, const DebuggableException& failure) {
    log.Add(std::string("throw ") + typeid(failure).name());
}

std::string SplitParts(ConstData boundary, const std::vector<Fuzz::Piece>& pieces) {
    EventLog log;
    RecordingLineReceiver parts(log);
    MultipartSplitter splitter(&parts, boundary);
    LineMaker lines(&splitter);
    try {
        Feed(lines, pieces);
    } catch (const DebuggableException& failure) {
        Caught(log, failure);
    }
    return log.Text();
}

class RecordingSignedReceiver : public MultipartSignedReceiver {
public:
    explicit RecordingSignedReceiver(EventLog& log) : log(log), signedPart(log), signature(log) {}
    void Begin() override { log.Add("signed"); }
    LineReceiver& SignedPart(int micalg) override {
        log.Add("content " + std::to_string(micalg));
        return signedPart;
    }
    LineReceiver& Signature() override {
        log.Add("signature");
        return signature;
    }
    void End() override { log.Add("end signed"); }

private:
    EventLog& log;
    RecordingLineReceiver signedPart;
    RecordingLineReceiver signature;
};

std::string SplitSigned(const std::vector<Fuzz::Piece>& pieces) {
    EventLog log;
    RecordingSignedReceiver receiver(log);
    MultipartSignedSplitter splitter;
    splitter.SetTarget(&receiver);
    MessageMaker message(&splitter);
    LineMaker lines(&message);
    try {
        Feed(lines, pieces);
    } catch (const DebuggableException& failure) {
        Caught(log, failure);
    }
    return log.Text();
}

// The pieces of the part of the input at and after from.
std::vector<Fuzz::Piece> From(const std::vector<Fuzz::Piece>& pieces, const char* from) {
    std::vector<Fuzz::Piece> rest;
    for (const Fuzz::Piece& piece : pieces)
        if (piece.end > from)
            rest.push_back(Fuzz::Piece{piece.begin < from ? from : piece.begin, piece.end});
    return rest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;
    std::vector<Fuzz::Piece> whole{Fuzz::Piece{text, end}};
    std::vector<Fuzz::Piece> pieces = Fuzz::CutIntoPieces(data, size);

    const void* newline = std::memchr(text, '\n', size);
    const char* boundaryEnd = newline ? static_cast<const char*>(newline) : end;
    ConstData boundary(text, boundaryEnd);
    const char* body = boundaryEnd == end ? end : boundaryEnd + 1;
    if (SplitParts(boundary, From(whole, body)) != SplitParts(boundary, From(pieces, body)))
        Fuzz::Fail("a multipart body splits differently in pieces");
    if (SplitSigned(whole) != SplitSigned(pieces))
        Fuzz::Fail("a signed message splits differently in pieces");
    return 0;
}
