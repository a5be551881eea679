#include "action/EvaluationContext.h"

#include "ActionTestSupport.h"
#include "action/ActionCommandTable.h"
#include "action/PendingRestart.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/ProcessTable.h"
#include "enginehost/tests/EngineTesting.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

CommandWords Words(uint32_t commandId) {
    CommandWords words;
    words.commandId = commandId;
    return words;
}

// A context and its log over a recording output, with the engine bound.
class DebuggerContextTest : public EngineStorageTest {
protected:
    RecordingOutput output;
    DebuggerLog log{&output};
    DebuggerEvaluationContext context{&log};
};

void DeletePendingRestartAtom() {
    while (ATOM atom = GlobalFindAtomA(PendingRestartAtomName))
        if (GlobalDeleteAtom(atom) != 0)
            break;
}

} // namespace

TEST(DebuggerLog, WritesEachKindOfLineByteForByte) {
    RecordingOutput output;
    DebuggerLog log(&output);
    log.CommandLine("Prefix", "arg", Words(ActionCommandId::Delete));
    log.CommandLine("", "arg", Words(ActionCommandId::Copy));
    log.CommandLine("Prefix", "", Words(ActionCommandId::Move));
    log.CommandLine("Prefix", "lost", Words(0));
    log.CommandLine("Prefix", "lost", Words(82));
    log.Succeeded("c:\\a", Words(ActionCommandId::Delete));
    log.SucceededWithText("evaluated false", "{false}", Words(ActionCommandId::ContinueIf));
    log.SucceededWithText("", "x", Words(ActionCommandId::ContinueIf));
    log.NotPaused("{false}", Words(ActionCommandId::PauseWhile));
    log.Failed("Unimplemented command 'subscribe'.", "x y", Words(ActionCommandId::Subscribe));
    log.Failed("", "x", Words(ActionCommandId::Subscribe));
    log.SubstitutionFailed("{bad}", Words(ActionCommandId::Run));
    log.ClientShutdown("restart");
    const std::vector<std::string> expected = {
        "Prefix delete arg",
        "copy arg",
        "Prefix move ",
        "Command succeeded delete c:\\a",
        "Command succeeded (evaluated false) continue if {false}",
        "Command succeeded continue if x",
        "Not paused pause while {false}",
        "Command failed (Unimplemented command 'subscribe'.) subscribe x y",
        "Command failed subscribe x",
        "Command failed (Relevance substitution failed) run {bad}",
        "Client shutdown (restart)",
    };
    EXPECT_EQ(expected, output.lines);
}

TEST(DebuggerLog, WritesPausedOnceUntilAnotherLineIsWritten) {
    RecordingOutput output;
    DebuggerLog log(&output);
    const CommandWords pause = Words(ActionCommandId::PauseWhile);
    log.Paused("{a}", pause);
    log.Succeeded("{b}", pause);
    log.Paused("{c}", pause);
    log.Paused("{d}", pause);
    log.NotPaused("{e}", pause);
    log.Paused("{f}", pause);
    const std::vector<std::string> expected = {
        "Command succeeded pause while {b}",
        "Paused pause while {c}",
        "Not paused pause while {e}",
        "Paused pause while {f}",
    };
    EXPECT_EQ(expected, output.lines);
}

TEST(DebuggerLog, SurvivesAMissingOrThrowingOutput) {
    struct ThrowingOutput : ActionOutput {
        void Output(const std::string&, int32_t) override { throw std::runtime_error("broken"); }
    } throwing;
    DebuggerLog broken(&throwing);
    EXPECT_NO_THROW(broken.Succeeded("x", Words(ActionCommandId::Delete)));
    DebuggerLog none(nullptr);
    EXPECT_NO_THROW(none.Succeeded("x", Words(ActionCommandId::Delete)));
}

TEST_F(DebuggerContextTest, UnimplementedCommandsFailWithTheirTexts) {
    struct Case {
        bool (DebuggerEvaluationContext::*operation)(Stringy, const CommandWords&);
        uint32_t commandId;
        const char* message;
    };
    const Case cases[] = {
        {&DebuggerEvaluationContext::Subscribe, ActionCommandId::Subscribe, "Unimplemented command 'subscribe'."},
        {&DebuggerEvaluationContext::Unsubscribe, ActionCommandId::Unsubscribe, "Unimplemented command 'unsubscribe'."},
        {&DebuggerEvaluationContext::NotifyClient, ActionCommandId::NotifyClient,
         "Unimplemented command 'notify client'."},
        {&DebuggerEvaluationContext::SetSetting, ActionCommandId::Setting, "Unimplemented command 'setting'."},
        {&DebuggerEvaluationContext::DeleteSetting, ActionCommandId::SettingDelete,
         "Unimplemented command 'setting delete'."},
        {&DebuggerEvaluationContext::AddModule, ActionCommandId::ModuleAdd, "Unimplemented command 'module add'"},
        {&DebuggerEvaluationContext::AddAdministrator, ActionCommandId::AdministratorAdd,
         "Unimplemented command 'administrator add'"},
        {&DebuggerEvaluationContext::DeleteAdministrator, ActionCommandId::AdministratorDelete,
         "Unimplemented command 'administrator delete'"},
        {&DebuggerEvaluationContext::Archive, ActionCommandId::ArchiveNow, "Unimplemented command 'archive'"},
    };
    for (const Case& c : cases) {
        output.lines.clear();
        EXPECT_FALSE((context.*c.operation)(Stringy("x"), Words(c.commandId))) << c.message;
        EXPECT_TRUE(context.HasFailure());
        EXPECT_FALSE(context.IsSubstitutionFailure());
        EXPECT_EQ(c.message, context.TakeFailureText());
        EXPECT_FALSE(context.HasFailure());
        ASSERT_EQ(1u, output.lines.size());
        EXPECT_EQ(std::string("Command failed (") + c.message + ") " + KeywordOfCommand(c.commandId) + " x",
                  output.lines[0]);
    }
}

TEST_F(DebuggerContextTest, HandsTheDownloadLayerFixedLimitsAndNoProxy) {
    EXPECT_EQ(1048576u, context.GetDownloadBytesPerSecond());
    EXPECT_EQ(1048576u, context.GetDynamicMaxBytesPerSecond());
    EXPECT_EQ(1048576u, context.GetDynamicMinBytesPerSecond());
    EXPECT_FALSE(context.IsDynamicThrottleEnabled());
    EXPECT_EQ(0u, context.GetDynamicPercentage());
    EXPECT_EQ("", context.GetDownloadThrottleGroup());
    EXPECT_EQ(nullptr, context.GetProxyUser());
    EXPECT_EQ(nullptr, context.GetProxyPassword());
    EXPECT_EQ(nullptr, context.GetProxyHost());
    EXPECT_EQ(nullptr, context.GetProxyDomain());
    EXPECT_FALSE(context.GetProxyBasicFlag());
    EXPECT_EQ(0, context.GetProxyPort());
    EXPECT_EQ(0, context.GetProxyKind());
    EXPECT_EQ(1, context.GetLockController());
    EXPECT_FALSE(context.GetStopPredicate()());
    EXPECT_TRUE(context.GetWorkingFolder().IsEmpty());
    EXPECT_EQ(&log, context.GetLog());

    SubstitutionTimer timer;
    timer.count = 5;
    context.GetTimerFactory()(timer);
    EXPECT_STREQ("RelevanceSubstitution", timer.name);
    EXPECT_STREQ("Debugger Timer", timer.category);
    EXPECT_EQ(0u, timer.count);
    EXPECT_EQ(0u, timer.stopwatch.Elapsed());

    context.GetEvaluationHook()();
    EXPECT_TRUE(ProcessTable::Instance().IsDirty());
}

TEST_F(DebuggerContextTest, RequiringARestartMarksOne) {
    DeletePendingRestartAtom();
    EXPECT_TRUE(context.RequireRestart(Stringy(""), Words(ActionCommandId::ActionRequiresRestart)));
    EXPECT_TRUE(IsRestartPending());
    DeletePendingRestartAtom();
    EXPECT_TRUE(context.RequireLogin(Stringy(""), Words(ActionCommandId::ActionRequiresLogin)));
    EXPECT_NE(0, GlobalFindAtomA(PendingRestartAtomName));
    DeletePendingRestartAtom();
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, PendingRestartMarkKey);
}

TEST_F(DebuggerContextTest, AddsSubstitutedParametersForTheRun) {
    const CommandWords parameter = Words(ActionCommandId::Parameter);
    EXPECT_TRUE(context.AddParameter(Stringy("\"sum\"=\"{1+2}\""), parameter));
    EXPECT_FALSE(context.AddParameter(Stringy("\"sum\"=\"again\""), parameter));
    EXPECT_EQ("parameter add failed", context.TakeFailureText());
    EXPECT_FALSE(context.AddParameter(Stringy("\"bad\"=\"{1/0}\""), parameter));
    EXPECT_TRUE(context.IsSubstitutionFailure());
    EXPECT_EQ("Invalid Relevance Clause", context.TakeFailureText());
    const std::vector<std::string> expected = {
        "Command succeeded parameter \"sum\"=\"3\"",
        "Command failed (parameter add failed) parameter \"sum\"=\"again\"",
        "Command failed (Relevance substitution failed) parameter \"bad\"=\"{1/0}\"",
    };
    EXPECT_EQ(expected, output.lines);

    ConstData value;
    ASSERT_TRUE(context.Parameters()->Find(ConstData("sum"), value));
    EXPECT_EQ("3", std::string(value.begin, value.end));
    context.ResetForRun();
    EXPECT_EQ(0u, context.Parameters()->Count());
}

TEST_F(DebuggerContextTest, TheEngineReadsTheRunThatHoldsTheEvaluatorLock) {
    ASSERT_TRUE(context.AddParameter(Stringy("\"n\"=\"value of n\""), Words(ActionCommandId::Parameter)));
    struct Case {
        const char* expression;
        const char* expected; // null: the evaluation fails
    };
    {
        FakeRun run(context.Parameters());
        run.line = 7;
        const Case cases[] = {
            {"{parameter \"n\"}", "value of n"},
            {"{action line}", "7"},
            {"{exists parameter \"missing\"}", "False"},
        };
        for (const Case& c : cases) {
            Stringy out;
            ASSERT_TRUE(SubstituteArgument(context, Stringy(c.expression), out)) << c.expression;
            EXPECT_STREQ(c.expected, out.CStr()) << c.expression;
        }
        run.runState = 0;
        Stringy idle;
        EXPECT_TRUE(SubstituteArgument(context, Stringy("{exists action line}"), idle));
        EXPECT_STREQ("False", idle.CStr());
    }
    Stringy none;
    EXPECT_TRUE(SubstituteArgument(context, Stringy("{exists parameter \"n\"}"), none));
    EXPECT_STREQ("False", none.CStr());
}

TEST(FillActionInfo, WritesOnlyTheRecordsNamedFields) {
    InspectorActionInfo info;
    std::memset(&info, 0xAB, sizeof info);
    EXPECT_FALSE(FillActionInfo(&info));
    FakeRun run;
    run.line = 300;
    run.waiting = true;
    ASSERT_TRUE(FillActionInfo(&info));
    EXPECT_EQ(1, info.running);
    EXPECT_EQ(300, info.currentLine);
    EXPECT_EQ(1, info.waitingForCommand);
    EXPECT_EQ(1, info.valid);
    EXPECT_EQ(&LookupActionParameter, info.lookupParameter);
    EXPECT_EQ(0xAB, info.reserved1[0]);
    EXPECT_EQ(0xAB, info.reserved2[31]);
    EXPECT_EQ(0xAB, info.reserved4[0]);
}
