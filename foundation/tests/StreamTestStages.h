#pragma once
// Small stages for the stream tests: a memory source that hands out its bytes
// in limited pieces, and a receiver that records every call.
#include "foundation/DataReader.h"
#include "foundation/DataReceiver.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Hands out `content` at most `piece` bytes per ReadSome.
class MemorySource : public DataReader {
public:
    explicit MemorySource(std::string content, size_t piece = 1 << 20) : content(std::move(content)), piece(piece) {}
    bool AtEnd() override { return position == content.size(); }
    void ReadSome(WritableRange& output) override {
        ++readSomeCalls;
        size_t n = std::min({output.Size(), piece, content.size() - position});
        if (n)
            std::memcpy(output.next, content.data() + position, n);
        output.next += n;
        position += n;
    }
    std::string Rest() const { return content.substr(position); }

    std::string content;
    size_t piece;
    size_t position = 0;
    int readSomeCalls = 0;
};

// Records the calls as letters (S, R, F) and collects the bytes.
class RecordingDataReceiver : public DataReceiver {
public:
    void Start() override { calls += "S"; }
    void Receive(const char* begin, const char* end) override {
        calls += "R";
        sizes.push_back(static_cast<size_t>(end - begin));
        bytes.append(begin, end);
    }
    void Finish() override { calls += "F"; }

    std::string calls;
    std::vector<size_t> sizes;
    std::string bytes;
};
