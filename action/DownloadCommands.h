#pragma once
// The download commands' shared pieces: the record of the pre-run fetches,
// the naming and placing of a downloaded file inside the download folder, and
// the check of a fetched file against the size and SHA-1 its script gave.
#include "action/DownloadItemList.h"
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "network/DownloadResult.h"
#include "network/HttpCredentials.h"

#include <cstdint>
#include <string>

// The process-wide record of the pre-run fetch of one collected item. The
// prefetch worker owns it between StartPrefetchDownload and the evaluator
// reading its outcome; one such fetch runs at a time.
struct PrefetchDownloadState {
    FileLocation target;
    OwnedData url;
    DownloadResult result;
    HttpCredentials credentials;
    // Why the file at the target was refused although the transfer (or the
    // earlier one that left it there) succeeded; empty when it was accepted.
    std::string verificationFailure;
    // Why the transfer failed, naming the file; empty when it succeeded.
    std::string transferFailure;

    // A failed transfer or a refused file.
    bool Failed() const { return !result.IsSuccess() || !verificationFailure.empty(); }

    static PrefetchDownloadState& Instance();
};

// How StartPrefetchDownload ended.
enum class PrefetchStart { Started, NoURL, LocalFile, BadName, ThreadFailed };

// The name a download is stored under: the given name, else the decoded last
// segment of the URL's path (DownloadItem::EffectiveName), else the text after
// the URL's last "/", "\" or ":". Always a validated FileName, never empty:
// IllegalFileName or IllegalFileNameLength otherwise, so no "..", separator,
// drive letter or device name reaches the download folder.
FileName DownloadFileName(const Stringy& url, const Stringy& givenName);

// The download folder of the data folder joined with the name. Refused with
// IllegalFileName when the download folder is itself a link or junction, or
// when the target would not lie inside it.
FileLocation DownloadTarget(const FileLocation& dataFolder, const FileName& name);

// "Invalid file name '<name>': " and why FileName refuses it.
std::string IllegalNameText(const std::string& name);

// The text after the URL's last "/", "\" or ":", or the whole URL.
std::string LastURLSegment(const std::string& url);

// Why DownloadTarget refused the name: the download folder is a link or
// junction, or the name is not one of a file inside it.
std::string DownloadFolderRefusal(const FileLocation& dataFolder, const FileName& name);

// Whether a URL begins with "file:" in any case.
bool IsLocalFileURL(ConstData url);

// Checks the file at the target against the item's expected size (decimal
// digits, empty for none) and hash ("sha1" and 40 hexadecimal digits in any
// case; an empty value for none). Empty when it matches; otherwise the reason,
// naming the file. A hash of another algorithm cannot be checked and is
// refused.
std::string VerifyDownloadedFile(const FileLocation& target, const std::string& expectedSize,
                                 const std::string& hashAlgorithm, const std::string& hashValue);
