#pragma once
// The client log of an action run: one abstract log through which every
// command writes its lines, and the debugger's log, which hands each line to
// the evaluator's output call-back.
#include <cstdint>
#include <string>

// Identifies the command a log line or a context operation is about: the
// command object's action id and two context arguments (all 0 in the
// debugger) and the command id.
struct CommandWords {
    int32_t actionId = 0;
    int32_t firstContextArgument = 0;
    int32_t secondContextArgument = 0;
    uint32_t commandId = 0;
};

class BaseLog {
public:
    virtual ~BaseLog() {}
    virtual void WriteLine(const std::string& text) = 0;
    virtual void ClientShutdown(const std::string& reason) = 0;
    virtual void SpareLine2(const std::string& text) = 0;
    virtual void SpareLine3(const std::string& text) = 0;
    virtual void SpareEvent4() = 0;
    virtual void SpareEvent5() = 0;
    virtual void SpareLine6(const std::string& text) = 0;
    virtual int32_t SpareQuery7() = 0;
    virtual void SpareEvent8() = 0;
    virtual void SpareEvent9() = 0;
    // prefix, " " (when the prefix is not empty), the keyword of the command
    // id, " " and the argument; nothing for an id the command table lacks.
    virtual void CommandLine(const std::string& prefix, const std::string& argument, const CommandWords& words) = 0;
    virtual void SucceededWithText(const std::string& text, const std::string& argument, const CommandWords& words) = 0;
    virtual void Succeeded(const std::string& argument, const CommandWords& words) = 0;
    virtual void Paused(const std::string& argument, const CommandWords& words) = 0;
    virtual void NotPaused(const std::string& argument, const CommandWords& words) = 0;
    virtual void Failed(const std::string& text, const std::string& argument, const CommandWords& words) = 0;
    virtual void SubstitutionFailed(const std::string& argument, const CommandWords& words) = 0;
};

// Where the debugger's log lines go: the evaluator's output call-back.
class ActionOutput {
public:
    // kind: 0 log line, 1 debug event, 2 status line, 3 evaluator-lock message.
    virtual void Output(const std::string& text, int32_t kind) = 0;

protected:
    ~ActionOutput() {}
};

class DebuggerLog : public BaseLog {
public:
    // output may be null: the lines then go nowhere.
    explicit DebuggerLog(ActionOutput* output) : output(output) {}

    // Hands the text to the output as a log line (kind 0); swallows every
    // exception of the output.
    void WriteLine(const std::string& text) override;
    void ClientShutdown(const std::string& reason) override;
    void SpareLine2(const std::string&) override {}
    void SpareLine3(const std::string&) override {}
    void SpareEvent4() override {}
    void SpareEvent5() override {}
    void SpareLine6(const std::string&) override {}
    int32_t SpareQuery7() override { return 0; }
    void SpareEvent8() override {}
    void SpareEvent9() override {}
    void CommandLine(const std::string& prefix, const std::string& argument, const CommandWords& words) override;
    // "Command succeeded", " (text)" when the text is not empty.
    void SucceededWithText(const std::string& text, const std::string& argument, const CommandWords& words) override;
    void Succeeded(const std::string& argument, const CommandWords& words) override;
    // "Paused", written once until another line has been written.
    void Paused(const std::string& argument, const CommandWords& words) override;
    void NotPaused(const std::string& argument, const CommandWords& words) override;
    // "Command failed", " (text)" when the text is not empty.
    void Failed(const std::string& text, const std::string& argument, const CommandWords& words) override;
    void SubstitutionFailed(const std::string& argument, const CommandWords& words) override;

private:
    ActionOutput* output;
    // Starts set, so that a first "Paused" needs another line before it; kept
    // from one run to the next.
    bool pausedReported = true;
};
