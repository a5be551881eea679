#pragma once
// The process-wide record that a command handler shares with its worker
// thread and with the completion step. The handler writes it before it starts
// the worker, the worker writes the outcome and ends, and the completion step
// reads it only after the worker has ended; one run is active at a time. A
// worker that a stopped run leaves behind keeps the evaluator lock until it
// ends (ActionRunSignal), so no other handler writes the record meanwhile.
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "foundation/Stringy.h"
#include "network/DownloadResult.h"
#include "network/HttpCredentials.h"

#include <cstdint>

struct ActionCommandState {
    // 0 success; else a Win32 error code, an errno value or -1 (the worker
    // caught an exception). Never 259, which a thread poll reads as running.
    int32_t workerStatus = 0;
    Stringy commandText; // the text the outcome is logged with
    Stringy registryFilePath;
    int32_t processExitCode = 0;
    bool exitCodeValid = false;
    FileLocation downloadTarget;
    OwnedData downloadUrl;
    DownloadResult downloadResult;
    uint64_t downloadSize = 0;
    HttpCredentials credentials;
    bool removeFailed = false;
    bool openAfterDownload = false;

    static ActionCommandState& Instance();
    // The status a worker stores: 259 becomes -1.
    static int32_t WorkerStatusOf(int32_t status) { return status == 259 ? -1 : status; }
};
