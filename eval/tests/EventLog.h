#pragma once
// Recording stages for the message reader tests: every event is written to
// one log text, "; " between entries. Consecutive pieces of text are joined
// into one entry, so the log does not depend on how the input was cut.
#include "eval/MultipartMaker.h"
#include "eval/MultipartSignedMaker.h"
#include "eval/StructuredFieldMaker.h"
#include "foundation/DataReceiver.h"
#include "foundation/LineReceiver.h"
#include "foundation/MessageReceiver.h"

#include <cstdint>
#include <string>

class EventLog {
public:
    void Add(const std::string& entry) {
        FlushText();
        Append(entry);
    }
    void AddText(const char* begin, const char* end) {
        pendingText.append(begin, end);
        textPending = true;
    }
    std::string Text() {
        FlushText();
        return log;
    }

private:
    void Append(const std::string& entry) {
        if (!log.empty())
            log += "; ";
        log += entry;
    }
    void FlushText() {
        if (!textPending)
            return;
        textPending = false;
        Append("text " + pendingText);
        pendingText.clear();
    }

    std::string log;
    std::string pendingText;
    bool textPending = false;
};

inline std::string N(uint64_t value) {
    return std::to_string(value);
}

// Logs "<prefix>=<bytes>" at Finish.
class RecordingDataReceiver : public DataReceiver {
public:
    RecordingDataReceiver(EventLog& log, std::string prefix) : log(log), prefix(std::move(prefix)) {}
    void Start() override { bytes.clear(); }
    void Receive(const char* begin, const char* end) override { bytes.append(begin, end); }
    void Finish() override { log.Add(prefix + "=" + bytes); }

private:
    EventLog& log;
    std::string prefix;
    std::string bytes;
};

class RecordingLineReceiver : public LineReceiver {
public:
    explicit RecordingLineReceiver(EventLog& log) : log(log) {}
    void StartLines(uint64_t position) override { log.Add("start " + N(position)); }
    void LineText(const char* begin, const char* end) override { log.AddText(begin, end); }
    void LineEnd(uint64_t from, uint64_t to) override { log.Add("end " + N(from) + "-" + N(to)); }
    void EndLines(uint64_t total) override { log.Add("endlines " + N(total)); }

private:
    EventLog& log;
};

class RecordingMessageReceiver : public MessageReceiver {
public:
    explicit RecordingMessageReceiver(EventLog& log) : log(log), value(log, "value"), body(log) {}
    void Begin(uint64_t position) override { log.Add("begin " + N(position)); }
    DataReceiver& HeaderField(uint64_t position, ConstData name) override {
        log.Add("field " + N(position) + " " + std::string(name.begin, name.end));
        return value;
    }
    void EndHeaderField(uint64_t position) override { log.Add("endfield " + N(position)); }
    LineReceiver& Body(uint64_t position) override {
        log.Add("body " + N(position));
        return body;
    }
    void End(uint64_t position) override { log.Add("finish " + N(position)); }

private:
    EventLog& log;
    RecordingDataReceiver value;
    RecordingLineReceiver body;
};

class RecordingMultipartReceiver : public MultipartReceiver {
public:
    explicit RecordingMultipartReceiver(EventLog& log) : log(log), part(log) {}
    void Begin(uint64_t position) override { log.Add("begin " + N(position)); }
    LineReceiver& Part(uint64_t position) override {
        log.Add("part " + N(position));
        return part;
    }
    void EndPart(uint64_t position) override { log.Add("endpart " + N(position)); }
    void End(uint64_t position) override { log.Add("finish " + N(position)); }

private:
    EventLog& log;
    RecordingLineReceiver part;
};

// Start, the input in pieces of pieceSize bytes (all at once for 0), Finish.
inline void Feed(DataReceiver& receiver, const std::string& input, size_t pieceSize) {
    receiver.Start();
    if (pieceSize == 0)
        pieceSize = input.size() + 1;
    for (size_t at = 0; at < input.size(); at += pieceSize) {
        size_t length = input.size() - at < pieceSize ? input.size() - at : pieceSize;
        receiver.Receive(input.data() + at, input.data() + at + length);
    }
    receiver.Finish();
}

// The piece sizes that every byte-exact case is fed in.
constexpr size_t pieceSizes[] = {0, 1, 2, 3, 7};
