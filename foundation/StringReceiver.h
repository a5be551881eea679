#pragma once
// Receivers that collect a stream into a std::string.
#include "foundation/DataReceiver.h"

#include <string>

// Replaces its target's content with the stream: Start empties the target,
// Receive appends. The target must be set before Start and outlive the
// stream.
class StringReceiver : public DataReceiver {
public:
    explicit StringReceiver(std::string* target = nullptr) : target(target) {}
    void SetTarget(std::string* string) { target = string; }
    void Start() override { target->clear(); }
    void Receive(const char* begin, const char* end) override;
    void Finish() override {}

private:
    std::string* target;
};

// Appends the stream to what its target already holds, and forgets the target
// at Finish (a new one is needed for the next stream). A received range may
// lie inside the target itself.
class StringAppender : public DataReceiver {
public:
    explicit StringAppender(std::string* target = nullptr) : target(target) {}
    void SetTarget(std::string* string) { target = string; }
    std::string* Target() const { return target; }
    void Start() override {}
    void Receive(const char* begin, const char* end) override;
    void Finish() override { target = nullptr; }

private:
    std::string* target;
};
