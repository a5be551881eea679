#pragma once
// A command object over a recording log, in a test folder with the engine
// bound for substitution, that runs a command to its end the way the
// evaluator does: Execute, wait for the worker thread it left, Finish.
#include "ActionTestSupport.h"
#include "action/ActionShellCommand.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>

class WorkerCommandTest : public EngineStorageTest {
protected:
    // Parses and runs the line; the log lines it wrote are in lines.
    bool Run(const std::string& line) {
        output.lines.clear();
        Stringy script(line.c_str(), static_cast<uint32_t>(line.size()));
        EXPECT_TRUE(command.NextCommand(script)) << line;
        void* thread = nullptr;
        ExecuteArguments arguments;
        arguments.threadSlot = &thread;
        startedWorker = false;
        if (!command.Execute(arguments)) {
            EXPECT_EQ(nullptr, thread) << line;
            return false;
        }
        if (!thread)
            return true;
        startedWorker = true;
        EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 60000)) << line;
        CloseHandle(thread);
        return command.Finish();
    }
    std::string Path(const char* relative) const { return folder.Path().ToStdString() + "\\" + relative; }
    std::string Failure() { return context.HasFailure() ? context.TakeFailureText() : std::string(); }
    std::string OnlyLine() const {
        return output.lines.size() == 1 ? output.lines[0] : "<" + std::to_string(output.lines.size()) + " lines>";
    }

    RecordingOutput output;
    DebuggerLog log{&output};
    DebuggerEvaluationContext context{&log};
    ActionShellCommand command{&context, 0, 0, 0, nullptr};
    bool startedWorker = false;
};
