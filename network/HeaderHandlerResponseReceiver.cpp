#include "network/HeaderHandlerResponseReceiver.h"

HeaderHandlerResponseReceiver::HeaderHandlerResponseReceiver(HeaderHandler* handler, const FileLocation& destination)
    : handler(handler), destination(destination), appender(&headerText), tee(&sink, &counter) {}

void HeaderHandlerResponseReceiver::Status(int code, ConstData reason) {
    headerText += "http/1.0 ";
    headerText += std::to_string(code);
    headerText += " ";
    headerText.append(reason.begin, reason.Size());
    headerText += "\r\n";
}

DataReceiver& HeaderHandlerResponseReceiver::Header(ConstData name) {
    headerText.append(name.begin, name.Size());
    headerText += ": ";
    appender.SetTarget(&headerText);
    return appender;
}

void HeaderHandlerResponseReceiver::EndHeader() {
    headerText += "\r\n";
}

DataReceiver& HeaderHandlerResponseReceiver::EndHeaders() {
    headerText += "\r\n";
    if (handler)
        handler->ScanResponseHeaders(ConstData(headerText.data(), headerText.size()));
    if (destination.IsEmpty())
        return counter;
    file.OpenForWritingTruncate(destination);
    sink.SetTarget(&file, 0);
    return tee;
}

void HeaderHandlerResponseReceiver::Finish() {
    if (file.IsOpen())
        file.Close();
}
