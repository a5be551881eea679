// The MIME message readers: the line splitter, the header-and-body reader
// and the Content-Type field reader. Invariant: every event and every value
// read is the same whether the input comes whole or cut into pieces.
#include "eval/ContentTypeReceiver.h"
#include "eval/MessageMaker.h"
#include "eval/StructuredFieldMaker.h"
#include "eval/tests/EventLog.h"
#include "foundation/DebuggableException.h"
#include "foundation/LineMaker.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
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

std::string ReadMessage(const std::vector<Fuzz::Piece>& pieces) {
    EventLog log;
    RecordingMessageReceiver receiver(log);
    MessageMaker message(&receiver);
    LineMaker lines(&message);
    try {
        Feed(lines, pieces);
    } catch (const DebuggableException& failure) {
        log.Add(std::string("throw ") + typeid(failure).name());
    }
    return log.Text();
}

std::string ReadContentType(const std::vector<Fuzz::Piece>& pieces) {
    ContentTypeReceiver contentType;
    StructuredFieldMaker field(&contentType);
    contentType.Reset(ContentTypeId::TextPlain);
    try {
        Feed(field, pieces);
    } catch (const DebuggableException& failure) {
        return std::string("throw ") + typeid(failure).name();
    }
    auto text = [](ConstData range) {
        return std::to_string(range.Size()) + ":" + std::string(range.begin, range.end);
    };
    return std::to_string(contentType.Id()) + " " + text(contentType.Boundary()) + text(contentType.Type()) +
           text(contentType.Charset()) + text(contentType.Protocol()) + " " + std::to_string(contentType.Micalg());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    std::vector<Fuzz::Piece> whole{Fuzz::Piece{text, text + size}};
    std::vector<Fuzz::Piece> pieces = Fuzz::CutIntoPieces(data, size);
    if (ReadMessage(whole) != ReadMessage(pieces))
        Fuzz::Fail("a message reads differently in pieces");
    if (ReadContentType(whole) != ReadContentType(pieces))
        Fuzz::Fail("a Content-Type value reads differently in pieces");
    return 0;
}
