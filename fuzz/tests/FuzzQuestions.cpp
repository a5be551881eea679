// The line stages of the question-file pipeline: the line splitter and the
// stage that sorts lines into questions, dropped answers and copied lines.
// Invariant: what reaches the copy and the question receivers is the same
// whether the file comes whole or cut into pieces.
#include "enginehost/Questioner.h"
#include "eval/tests/EventLog.h"
#include "foundation/LineMaker.h"
#include "fuzz/tests/FuzzPieces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Sort(const std::vector<Fuzz::Piece>& pieces) {
    EventLog copies;
    EventLog questions;
    RecordingLineReceiver copyReceiver(copies);
    RecordingLineReceiver questionReceiver(questions);
    Questioner questioner(&copyReceiver, &questionReceiver);
    LineMaker lines(&questioner);
    lines.Start();
    for (const Fuzz::Piece& piece : pieces)
        lines.Receive(piece.begin, piece.end);
    lines.Finish();
    return copies.Text() + "\n--\n" + questions.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    if (Sort({Fuzz::Piece{text, text + size}}) != Sort(Fuzz::CutIntoPieces(data, size)))
        Fuzz::Fail("a question file sorts differently in pieces");
    return 0;
}
