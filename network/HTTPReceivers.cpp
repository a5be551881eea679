#include "network/HTTPReceivers.h"

#include "foundation/HeaderMaker.h"
#include "foundation/LineReceiver.h"

namespace {

// Cuts a text into lines at CR, LF, CR LF or LF CR.
void FeedLines(LineReceiver& lines, ConstData text) {
    lines.StartLines(0);
    const char* lineStart = text.begin;
    const char* p = text.begin;
    auto position = [&](const char* at) { return static_cast<uint64_t>(at - text.begin); };
    while (p < text.end) {
        if (*p != '\r' && *p != '\n') {
            ++p;
            continue;
        }
        lines.LineText(lineStart, p);
        const char* terminator = p;
        char first = *p++;
        if (p < text.end && (*p == '\r' || *p == '\n') && *p != first)
            ++p;
        lines.LineEnd(position(terminator), position(p));
        lineStart = p;
    }
    if (lineStart < text.end) {
        lines.LineText(lineStart, text.end);
        lines.LineEnd(position(text.end), position(text.end));
    }
    lines.EndLines(position(text.end));
}

void FeedHeaders(MessageReceiver& receiver, ConstData headers) {
    HeaderMaker maker;
    maker.SetHandler(&receiver);
    FeedLines(maker, headers);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

LineReceiver& IgnoreMessageReceiver::Body(uint64_t) {
    return IgnoreLineReceiver::Instance();
}

void FeedHeadersToResponse(HTTPResponseReceiver& receiver, ConstData headers) {
    HeadersToResponse adapter(&receiver);
    FeedHeaders(adapter, headers);
}

void FeedHeadersToRequest(HTTPRequestReceiver& receiver, ConstData headers) {
    HeadersToRequest adapter(&receiver);
    FeedHeaders(adapter, headers);
}

ConstData StatusLineReason(ConstData line) {
    static const char prefix[] = "http/";
    if (line.Size() < 5)
        return ConstData();
    for (int i = 0; i < 5; ++i) {
        char c = line.begin[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return ConstData();
    }
    const char* p = line.begin + 5;
    while (p < line.end && !IsBlank(*p))
        ++p;
    while (p < line.end && IsBlank(*p))
        ++p;
    while (p < line.end && *p >= '0' && *p <= '9')
        ++p;
    while (p < line.end && IsBlank(*p))
        ++p;
    return ConstData(p, line.end);
}

ConstData FirstHeaderLine(ConstData text) {
    const char* p = text.begin;
    while (p < text.end && *p != '\r' && *p != '\n')
        ++p;
    return ConstData(text.begin, p);
}
