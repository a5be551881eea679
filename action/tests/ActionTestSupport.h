#pragma once
// Helpers of the action engine's tests: an output that records the log lines
// of a run, and a run that holds the evaluator lock for the engine's action
// call-backs.
#include "action/ActionParameterList.h"
#include "action/ActionRunOwner.h"
#include "action/BaseLog.h"

#include <string>
#include <vector>

class RecordingOutput : public ActionOutput {
public:
    void Output(const std::string& text, int32_t kind) override {
        if (kind == 0)
            lines.push_back(text);
    }
    std::vector<std::string> lines;
};

// Installs itself as the evaluator lock's owner for its lifetime.
class FakeRun : public ActionRunView {
public:
    explicit FakeRun(const ActionParameterList* parameters = nullptr) : parameters(parameters) {
        SetEvaluatorLockOwner(this);
    }
    ~FakeRun() { SetEvaluatorLockOwner(nullptr); }
    int32_t RunState() const override { return runState; }
    uint16_t CurrentLine() const override { return line; }
    bool IsWaitingForWorker() const override { return waiting; }
    const ActionParameterList* Parameters() const override { return parameters; }

    int32_t runState = 1;
    uint16_t line = 0;
    bool waiting = false;
    const ActionParameterList* parameters;
};
