#pragma once
// The response receiver that rebuilds the header text for a HeaderHandler and
// writes the body into a destination file.
#include "foundation/DataTee2.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileLocation.h"
#include "foundation/FileReadingPath.h"
#include "foundation/StringReceiver.h"
#include "network/HTTPReceivers.h"
#include "network/HeaderHandler.h"

#include <cstdint>
#include <string>

class HeaderHandlerResponseReceiver : public HTTPResponseReceiver {
public:
    // An empty destination counts the body without writing it.
    HeaderHandlerResponseReceiver(HeaderHandler* handler, const FileLocation& destination);

    // Appends "http/1.0 <code> <reason>" and CR LF to the header text.
    void Status(int code, ConstData reason) override;
    // Appends the name and ": "; the value lands in the header text too.
    DataReceiver& Header(ConstData name) override;
    void EndHeader() override;
    // Ends the header text, hands it to the handler, opens the destination
    // (created or emptied) and returns the receiver of the body: file and
    // counter, or the counter alone without a destination.
    DataReceiver& EndHeaders() override;
    // Closes the destination when it was opened.
    void Finish() override;

    uint64_t BodyByteCount() const { return counter.Count(); }
    const std::string& HeaderText() const { return headerText; }

private:
    HeaderHandler* handler;
    FileLocation destination;
    WindowsPlatform::FileWritingPath file;
    FileDataSink sink;
    std::string headerText;
    StringAppender appender;
    DataCounter counter;
    DataTee2 tee;
};
