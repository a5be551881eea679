#include "eval/MultipartSignedMaker.h"

void MultipartSignedMaker::Begin(uint64_t) {
    firstPartNext = true;
    target->Begin();
}

LineReceiver& MultipartSignedMaker::Part(uint64_t) {
    return firstPartNext ? target->SignedPart(micalg) : target->Signature();
}

void MultipartSignedMaker::EndPart(uint64_t) {
    firstPartNext = false;
}

void MultipartSignedMaker::End(uint64_t) {
    target->End();
}
