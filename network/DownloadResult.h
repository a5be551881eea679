#pragma once
// The outcome of one download, as the download entry returns it and the
// action engine reports, logs and stores it.
#include "foundation/Stringy.h"

#include <cstdint>

class DownloadResult {
public:
    // Result types; the texts are those of TypeText.
    enum Type : int32_t {
        Success = 0,
        InvalidURL = 2,
        Undefined = 3,
        Interrupted = 4,
        URLMonFailure = 11,
        URLMonFailureOther = 12,
        WindowsUnknownFailure = 13,
        ContentLengthError = 18,
        GeneralTransportFailure = 24,
        SocketHung = 26,
    };

    // Type 3 with an empty detail: the state before any transport has run.
    // systemCode and httpStatus start at 0 in every constructor.
    DownloadResult() : DownloadResult(Undefined) {}
    explicit DownloadResult(int32_t type) : type(type) {}
    DownloadResult(int32_t type, const Stringy& text) : type(type), detail(text) {}
    // A null text gives an empty detail.
    DownloadResult(int32_t type, const char* text) : type(type), detail(text) {}
    DownloadResult(const DownloadResult&) = default;
    DownloadResult& operator=(const DownloadResult& other) = default;

    Stringy Detail() const { return detail; }
    bool IsSuccess() const { return type == Success; }
    bool IsInterrupted() const { return type == Interrupted; }

    // "HTTP 304 Error (...)" when httpStatus is valid and 304, else the text
    // of the type (types 11 and 12 by systemCode).
    Stringy TypeText() const;
    // TypeText, then "\r\n" and the detail when the detail is not empty.
    Stringy FullText() const;
    // FullText on one line, for a log or a result: the type text, then a
    // blank and the detail with each run of CR and LF bytes as one blank.
    Stringy OneLineText() const;

    int32_t systemCode = 0;
    int32_t type;
    Stringy detail;
    bool httpStatusValid = false;
    int32_t httpStatus = 0;
};

DownloadResult MakeSuccessResult();
DownloadResult MakeInterruptedResult();
DownloadResult MakeContentLengthErrorResult(const char* path);
