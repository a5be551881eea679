#include "eval/MultipartSplitter.h"

MultipartSplitter::MultipartSplitter(LineReceiver* partReceiver, ConstData boundary)
    : router(partReceiver), boundaries(&router) {
    boundaries.SetBoundary(boundary);
}

void MultipartSplitter::PartRouter::Start(uint64_t) {
    current = &IgnoreLineReceiver::Instance();
}

void MultipartSplitter::PartRouter::EndPart(uint64_t position) {
    LineReceiver* ended = current;
    current = &IgnoreLineReceiver::Instance();
    ended->EndLines(position);
}

void MultipartSplitter::PartRouter::Delimiter(uint64_t from, uint64_t to) {
    EndPart(from);
    current = partReceiver;
    current->StartLines(to);
}

void MultipartSplitter::PartRouter::CloseDelimiter(uint64_t from, uint64_t) {
    EndPart(from);
}

void MultipartSplitter::PartRouter::End(uint64_t total) {
    EndPart(total);
}
