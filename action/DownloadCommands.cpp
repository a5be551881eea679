#include "action/DownloadCommands.h"

#include "action/ActionCommandState.h"
#include "action/ActionProcesses.h"
#include "action/ActionShellCommand.h"
#include "action/DebugActionEvaluator.h"
#include "action/RelevanceSubstitution.h"
#include "enginehost/ClientStorage.h"
#include "enginehost/OpenSSLCryptoInspectorContext.h"
#include "enginehost/OpenSSLStartup.h"
#include "foundation/Ascii.h"
#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/Numerals.h"
#include "foundation/RegistryHelpers.h"
#include "foundation/URLInfo.h"
#include "foundation/Windows.h"
#include "network/DownloadCommandCallbacks.h"
#include "network/DownloadEntry.h"
#include "network/HeaderHandler.h"

#include <shellapi.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

const char* const StatusKey = "Software\\Korvane\\Ostrival\\Status";

std::string Text(const Stringy& text) {
    return std::string(text.CStr(), text.Length());
}

std::string Text(ConstData range) {
    return std::string(range.begin, range.Size());
}

// The text after the first count tokens of text as it was written (quotes
// kept), without the separators around it.
std::string RestAfterTokens(const std::string& text, int count) {
    size_t at = 0;
    auto skipSeparators = [&] {
        while (at < text.size() && ArgumentTokenizer::IsSeparator(text[at]))
            ++at;
    };
    for (int i = 0; i < count; ++i) {
        skipSeparators();
        bool quoted = false;
        for (; at < text.size() && (quoted || !ArgumentTokenizer::IsSeparator(text[at])); ++at)
            if (text[at] == '"')
                quoted = !quoted;
    }
    skipSeparators();
    std::string rest = text.substr(at);
    while (!rest.empty() && ArgumentTokenizer::IsSeparator(rest.back()))
        rest.pop_back();
    return rest;
}

// The tokens of a text, quotes removed, each copied out.
std::vector<std::string> TokensOf(const std::string& text) {
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    ArgumentTokenizer tokenizer;
    std::vector<std::string> tokens;
    for (const char* token = tokenizer.First(buffer.data(), false); token; token = tokenizer.Next(false))
        tokens.push_back(token);
    return tokens;
}

// The last URL segment could not be taken as a file name either way.
class NoProperDownloadName : public DebuggableException {};

// The context's throttling, the stop predicate and, for a pre-run fetch, what
// the script says the file must be. Made by the starter, freed by the worker.
struct DownloadRequest {
    explicit DownloadRequest(EvaluationContext& context)
        : bytesPerSecond(static_cast<uint32_t>(context.GetDownloadBytesPerSecond())),
          throttleGroup(context.GetDownloadThrottleGroup()), dynamicThrottle(context.IsDynamicThrottleEnabled()),
          dynamicMaximum(static_cast<uint32_t>(context.GetDynamicMaxBytesPerSecond())),
          dynamicMinimum(static_cast<uint32_t>(context.GetDynamicMinBytesPerSecond())),
          dynamicPercentage(context.GetDynamicPercentage()), stop(context.GetStopPredicate()) {}

    uint32_t bytesPerSecond;
    std::string throttleGroup;
    bool dynamicThrottle;
    uint32_t dynamicMaximum;
    uint32_t dynamicMinimum;
    uint32_t dynamicPercentage;
    StopPredicate stop;
    std::string expectedSize;
    std::string hashAlgorithm;
    std::string hashValue;
};

// The context's proxy settings; no server credentials.
void ConfigureCredentials(HttpCredentials& credentials, EvaluationContext& context) {
    credentials.Configure(context.GetProxyUser(), context.GetProxyPassword(), context.GetProxyDomain(), nullptr,
                          nullptr, context.GetProxyHost(), context.GetProxyPort(), context.GetProxyBasicFlag(),
                          context.GetProxyKind());
}

uint64_t SizeOf(const FileLocation& location) {
    FileItem item;
    return item.RefreshAt(location) && item.IsFile() ? item.Size() : 0;
}

// The context's stop predicate of the transfer running on this thread.
thread_local StopPredicate contextStop = nullptr;

// The stop check of a transfer: its run was stopped (the worker's run
// signal), or the context asks to stop.
bool TransferShouldStop() {
    return ActionWorkerStopRequested() || (contextStop && contextStop());
}

// One transfer into the target; its outcome replaces result. A size that
// differs from a declared content length fails the transfer.
void Transfer(const DownloadRequest& request, const FileLocation& target, const OwnedData& url,
              HttpCredentials& credentials, DownloadResult& result, uint64_t& size, bool prefetch) {
    size = 0;
    try {
        HeaderHandler handler(DownloadCommandLengthCallback, "Korvane Sarnic Debugger");
        handler.SetBytesPerSecond(request.bytesPerSecond);
        handler.ThrottleGroup(request.throttleGroup.c_str());
        handler.SetDynamicThrottle(request.dynamicThrottle, request.dynamicMaximum, request.dynamicMinimum,
                                   request.dynamicPercentage);
        uint64_t count = 0;
        contextStop = request.stop;
        result = DownloadWithStopCallback(url.Range(), target, count, handler, credentials, DownloadCommandProgress,
                                          &TransferShouldStop);
        if (!result.IsSuccess())
            return;
        size = SizeOf(target);
        const bool declared = handler.IsLengthUnknown() || handler.ContentLength() != 0;
        const uint64_t length = handler.IsLengthUnknown() ? 0 : handler.ContentLength();
        if (declared && size != length)
            result = prefetch ? MakeInterruptedResult() : MakeContentLengthErrorResult(target.CStr());
    } catch (...) {
        result = MakeInterruptedResult();
    }
}

unsigned __stdcall DownloadWorker(void* argument) {
    try {
        std::unique_ptr<DownloadRequest> request(static_cast<DownloadRequest*>(argument));
        ActionCommandState& state = ActionCommandState::Instance();
        try {
            RemoveNonEmptyLocation(state.downloadTarget);
            Transfer(*request, state.downloadTarget, state.downloadUrl, state.credentials, state.downloadResult,
                     state.downloadSize, false);
        } catch (...) {
            state.removeFailed = true;
        }
    } catch (...) {
    }
    return 0;
}

// A plain file at the target is checked before it is used again; a link or
// an empty folder in its place is removed and the file fetched anew.
unsigned __stdcall PrefetchWorker(void* argument) {
    try {
        std::unique_ptr<DownloadRequest> request(static_cast<DownloadRequest*>(argument));
        PrefetchDownloadState& state = PrefetchDownloadState::Instance();
        try {
            const uint32_t attributes = FileAttributes::Read(state.target);
            if (FileAttributes::Exist(attributes) && !FileAttributes::IsFolder(attributes) &&
                !FileAttributes::IsReparsePoint(attributes)) {
                state.result = MakeSuccessResult();
            } else {
                if (FileAttributes::Exist(attributes))
                    RemoveNonEmptyLocation(state.target);
                uint64_t size = 0;
                Transfer(*request, state.target, state.url, state.credentials, state.result, size, true);
            }
            if (state.result.IsSuccess())
                state.verificationFailure = VerifyDownloadedFile(state.target, request->expectedSize,
                                                                 request->hashAlgorithm, request->hashValue);
        } catch (...) {
            state.result = MakeInterruptedResult();
        }
    } catch (...) {
    }
    return 0;
}

} // namespace

PrefetchDownloadState& PrefetchDownloadState::Instance() {
    static PrefetchDownloadState state;
    return state;
}

FileName DownloadFileName(const Stringy& url, const Stringy& givenName) {
    DownloadItem item(url, Stringy(), Stringy(), givenName, false);
    Stringy effective;
    if (item.EffectiveName(effective))
        return FileName(effective.CStr());
    std::string text = Text(item.url);
    const size_t last = text.find_last_of("/\\:");
    std::string after = last == std::string::npos ? text : text.substr(last + 1);
    if (after.empty())
        throw NoProperDownloadName();
    try {
        return FileName(after.c_str());
    } catch (const DebuggableException&) {
        throw NoProperDownloadName();
    }
}

FileLocation DownloadTarget(const FileLocation& dataFolder, const FileName& name) {
    if (name.IsEmpty())
        throw IllegalFileName();
    const FileLocation folder = DownloadFolder(dataFolder);
    if (FileAttributes::IsReparsePoint(FileAttributes::Read(folder)))
        throw IllegalFileName();
    FileLocation target = folder.Child(name);
    if (!IsLocationInside(folder, target))
        throw IllegalFileName();
    return target;
}

bool IsLocalFileURL(ConstData url) {
    return url.Size() >= 5 && Ascii::EqualNoCase(ConstData(url.begin, url.begin + 5), ConstData("file:"));
}

std::string VerifyDownloadedFile(const FileLocation& target, const std::string& expectedSize,
                                 const std::string& hashAlgorithm, const std::string& hashValue) {
    const std::string named = "Downloaded file '" + std::string(target.Name().CStr()) + "'";
    FileItem item;
    if (!item.RefreshAt(target) || !item.IsFile())
        return named + " is missing";
    if (!expectedSize.empty()) {
        uint64_t expected = 0;
        if (!ParseDecimal(ConstData(expectedSize.data(), expectedSize.size()), expected))
            return named + " has no valid expected size '" + expectedSize + "'";
        if (item.Size() != expected)
            return named + " has " + std::to_string(item.Size()) + " bytes, expected " + expectedSize;
    }
    if (hashValue.empty())
        return std::string();
    if (!Ascii::EqualNoCase(ConstData(hashAlgorithm.data(), hashAlgorithm.size()), ConstData("sha1")))
        return named + " cannot be checked with the hash algorithm '" + hashAlgorithm + "'";
    if (!IsOpenSSLInitialized())
        InitializeOpenSSL(false);
    FixedText<40> digest;
    OpenSSLCryptoInspectorContext(nullptr).HashFile(digest, target);
    if (!Ascii::EqualNoCase(digest.Range(), ConstData(hashValue.data(), hashValue.size())))
        return named + " has SHA-1 " + std::string(digest.CStr(), digest.Length()) + ", expected " + hashValue;
    return std::string();
}

bool ActionShellCommand::DownloadCommand(void** threadSlot, bool named, bool immediate) {
    ActionCommandState& state = ActionCommandState::Instance();
    state.openAfterDownload = false;
    state.commandText = Argument();
    const std::string text = Text(Argument());
    const std::vector<std::string> tokens = TokensOf(text);
    std::string url;
    std::string nameToken;
    if (named) {
        if (tokens.empty() || tokens[0].empty()) {
            Fail("No name for download", text);
            return false;
        }
        nameToken = tokens[0];
        url = RestAfterTokens(text, 1);
    } else {
        size_t words = 0;
        for (; words < tokens.size(); ++words) {
            const std::string& word = tokens[words];
            if (word == "open")
                state.openAfterDownload = true;
            else if (word == "now")
                immediate = true;
            else if (word != "save")
                break;
        }
        if (words == 0)
            url = tokens.empty() ? std::string() : tokens[0];
        else
            url = RestAfterTokens(text, static_cast<int>(words));
    }
    if (url.empty()) {
        Fail("No URL to download", text);
        return false;
    }
    if (immediate) {
        Stringy substituted;
        if (!SubstituteArgument(*context, Stringy(url.data(), static_cast<uint32_t>(url.size())), substituted)) {
            FailSubstitution(text);
            return false;
        }
        const std::vector<std::string> urlTokens = TokensOf(Text(substituted));
        url = urlTokens.empty() ? std::string() : urlTokens[0];
        if (url.empty()) {
            Fail("No URL to download", text);
            return false;
        }
    } else if (!items || !items->IsMarkedForPrefetch(DownloadOrdinal() + 1)) {
        Fail("File was not marked for prefetch in download pre-pass '" + url + "'", text);
        return false;
    }
    const Stringy urlText(url.data(), static_cast<uint32_t>(url.size()));
    FileName name;
    try {
        name = DownloadFileName(urlText, Stringy(nameToken.data(), static_cast<uint32_t>(nameToken.size())));
    } catch (const NoProperDownloadName&) {
        Fail("download now can't make proper filename from '" + url + "', use 'download now as' instead", text);
        return false;
    }
    if (IsLocalFileURL(urlText.AsConstData())) {
        Fail("Can't download local file '" + url + "'", text);
        return false;
    }
    try {
        state.downloadTarget = DownloadTarget(dataFolder, name);
    } catch (...) {
        Fail("Can't download '" + url + "'", text);
        return false;
    }
    state.downloadUrl = OwnedData(urlText.AsConstData());
    state.removeFailed = false;
    if (!immediate) {
        state.downloadResult = MakeSuccessResult();
        state.downloadSize = SizeOf(state.downloadTarget);
        LogSucceededWithNote("Using download manager collected file", text);
        return true;
    }
    ConfigureCredentials(state.credentials, *context);
    state.workerStatus = 0;
    auto* request = new DownloadRequest(*context);
    if (!StartActionWorker(&DownloadWorker, request, threadSlot)) {
        delete request;
        Fail("Thread creation failed", text);
        return false;
    }
    return true;
}

bool ActionShellCommand::PrefetchCommand() {
    ActionCommandState& state = ActionCommandState::Instance();
    state.commandText = Argument();
    const std::string text = Text(Argument());
    const std::vector<std::string> tokens = TokensOf(text);
    bool missing = tokens.size() < 4;
    for (size_t i = 0; i < tokens.size() && i < 4; ++i)
        missing = missing || tokens[i].empty();
    if (missing) {
        Fail("Missing <name> sha1:<value> size:<value> <url> for prefetch", text);
        return false;
    }
    const std::string& url = tokens[3];
    if (!items || !items->IsMarkedForPrefetch(DownloadOrdinal() + 1)) {
        Fail("File was not marked for prefetch in download pre-pass '" + url + "'", text);
        return false;
    }
    if (IsLocalFileURL(ConstData(url.data(), url.size()))) {
        Fail("Can't download local file '" + url + "'", text);
        return false;
    }
    LogSucceededWithNote("Prefetch download manager collected file", text);
    return true;
}

bool ActionShellCommand::DownloadCompletion() {
    ActionCommandState& state = ActionCommandState::Instance();
    const std::string text = Text(state.commandText);
    const std::string target = state.downloadTarget.ToStdString();
    const std::string url = Text(state.downloadUrl.Range());
    context->TraceCheckpoint("checkpoint 2 (DownloadCommandCleanup)");
    if (state.removeFailed) {
        Fail("Can't remove local file '" + target + "'", text);
        return false;
    }
    context->TraceCheckpoint("checkpoint 3 (DownloadCommandCleanup)");
    const DownloadResult& result = state.downloadResult;
    WriteRegistryString(HKEY_LOCAL_MACHINE, StatusKey, "DURL", url.c_str());
    WriteRegistryString(HKEY_LOCAL_MACHINE, StatusKey, "DMessage1", result.TypeText().CStr());
    WriteRegistryString(HKEY_LOCAL_MACHINE, StatusKey, "DMessage2", result.Detail().CStr());
    WriteRegistryDword(HKEY_LOCAL_MACHINE, StatusKey, "DHRESULT", static_cast<uint32_t>(result.systemCode), false);
    WriteRegistryDword(HKEY_LOCAL_MACHINE, StatusKey, "DStatus", static_cast<uint32_t>(result.type), false);
    WriteRegistryDword(HKEY_LOCAL_MACHINE, StatusKey, "DResponseCodeValid", result.httpStatusValid ? 1 : 0, false);
    WriteRegistryDword(HKEY_LOCAL_MACHINE, StatusKey, "DResponseCode", static_cast<uint32_t>(result.httpStatus), false);
    context->TraceCheckpoint("checkpoint 4 (DownloadCommandCleanup)");
    const std::string fullText = Text(result.FullText());
    context->TraceCheckpoint("DownloadCommandCleanup: " + fullText + " bytes: " + std::to_string(state.downloadSize));
    if (!result.IsSuccess()) {
        context->DownloadFailed(fullText, url);
        try {
            RemoveNonEmptyLocation(state.downloadTarget);
        } catch (...) {
            context->TraceCheckpoint("checkpoint 8 (DownloadCommandCleanup)");
        }
        if (result.IsInterrupted()) {
            context->TraceCheckpoint("checkpoint 9 (DownloadCommandCleanup)");
            Fail("Canceled", text);
        } else {
            context->TraceCheckpoint("checkpoint 10 (DownloadCommandCleanup)");
            Fail("Can't download file '" + fullText + "'", text);
        }
        context->TraceCheckpoint("checkpoint 11 (DownloadCommandCleanup)");
        return false;
    }
    context->DownloadSucceeded(fullText, url);
    if (state.openAfterDownload && SizeOf(state.downloadTarget) > 0) {
        context->TraceCheckpoint("checkpoint 5 (DownloadCommandCleanup)");
        HINSTANCE opened = ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        if (reinterpret_cast<intptr_t>(opened) <= 32) {
            context->TraceCheckpoint("checkpoint 6 (DownloadCommandCleanup)");
            Fail("Can't open file '" + target + "'", text);
            return false;
        }
    }
    context->TraceCheckpoint("checkpoint 7 (DownloadCommandCleanup)");
    LogSucceeded(text);
    return true;
}

PrefetchStart ActionShellCommand::StartPrefetchDownload(void** threadSlot, const DownloadItem& item) {
    PrefetchDownloadState& state = PrefetchDownloadState::Instance();
    if (item.url.Length() == 0)
        return PrefetchStart::NoURL;
    FileName name;
    try {
        name = DownloadFileName(item.url, item.name);
    } catch (...) {
        return PrefetchStart::BadName;
    }
    if (IsLocalFileURL(item.url.AsConstData()))
        return PrefetchStart::LocalFile;
    try {
        state.target = DownloadTarget(dataFolder, name);
    } catch (...) {
        return PrefetchStart::BadName;
    }
    state.url = OwnedData(item.url.AsConstData());
    state.result = DownloadResult();
    state.verificationFailure.clear();
    ConfigureCredentials(state.credentials, *context);
    auto* request = new DownloadRequest(*context);
    request->expectedSize = Text(item.size);
    request->hashAlgorithm = Text(item.hashAlgorithm);
    request->hashValue = Text(item.hashValue);
    if (!StartActionWorker(&PrefetchWorker, request, threadSlot)) {
        delete request;
        return PrefetchStart::ThreadFailed;
    }
    return PrefetchStart::Started;
}

void DebugActionEvaluator::PrefetchAll() {
    for (size_t i = 0; i < items->Count() && runState == ::RunState::Running && GetMode() != DebugMode::Stop; ++i) {
        const DownloadItem& item = items->At(i);
        const std::string url = Text(item.url);
        const std::string failed = "Failed to prefetch download '" + url + "'.";
        PrefetchStart start = PrefetchStart::BadName;
        try {
            start = command->StartPrefetchDownload(&workerThread, item);
        } catch (...) {
        }
        switch (start) {
        case PrefetchStart::Started:
            break;
        case PrefetchStart::NoURL:
            AddResult(ResultKind::CommandFailure, "No URL to download.", currentLine);
            return;
        case PrefetchStart::LocalFile:
            Output("Can't download local file '" + url + "'.", OutputKind::LogLine);
            AddResult(ResultKind::PrefetchFailure, failed, 0);
            return;
        case PrefetchStart::BadName:
            AddResult(ResultKind::PrefetchFailure, failed, 0);
            return;
        case PrefetchStart::ThreadFailed:
            AddResult(ResultKind::PrefetchFailure, "Thread execution failed.", currentLine);
            return;
        }
        workerDone = 0;
        WorkerState worker = WorkerState::Running;
        while (worker == WorkerState::Running && runState == ::RunState::Running && GetMode() != DebugMode::Stop) {
            PostControlEvents();
            platform->Sleep(100);
            worker = PollWorkerThread(workerThread);
        }
        if (worker == WorkerState::Running)
            return; // stopped: the end of the run ends the worker
        CloseHandle(static_cast<HANDLE>(workerThread));
        workerThread = nullptr;
        workerDone = 1;
        PrefetchDownloadState& state = PrefetchDownloadState::Instance();
        if (worker == WorkerState::Ended && !state.Failed())
            continue;
        try {
            RemoveNonEmptyLocation(state.target);
        } catch (...) {
        }
        if (!state.verificationFailure.empty())
            Output(state.verificationFailure, OutputKind::LogLine);
        AddResult(ResultKind::PrefetchFailure, failed, 0);
        return;
    }
}
