#include "network/DownloadEntry.h"

#include "foundation/WindowsError.h"

DownloadResult& DownloadURL(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                            void* transportArgument, int /*transportOption*/, HeaderHandler& handler,
                            HttpCredentials& credentials, DownloadProgress progress, GetStopFunctor* stop,
                            uint64_t* receivedCount) {
    if (receivedCount)
        *receivedCount = 0;
    try {
        result = DownloadResult();
        Fetcher fetcher(url, DownloadSwitches::Process());
        result = fetcher.Download(destination, transportArgument, &handler, credentials, progress, stop, receivedCount);
    } catch (...) {
        try {
            result = DownloadResult(DownloadResult::WindowsUnknownFailure, DescribeCurrentException().c_str());
        } catch (...) {
            result.type = DownloadResult::WindowsUnknownFailure;
        }
    }
    return result;
}

DownloadResult& DownloadWithStopFunctor(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                                        void* transportArgument, HeaderHandler& handler, HttpCredentials& credentials,
                                        DownloadProgress progress, GetStopFunctor* stop) {
    return DownloadURL(result, url, destination, transportArgument, 0, handler, credentials, progress, stop);
}

DownloadResult& DownloadWithStopCallback(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                                         void* transportArgument, HeaderHandler& handler, HttpCredentials& credentials,
                                         DownloadProgress progress, DownloadStopPredicate stop) {
    GetStopAdapter adapter(stop);
    return DownloadWithStopFunctor(result, url, destination, transportArgument, handler, credentials, progress,
                                   &adapter);
}

DownloadResult DownloadWithStopCallback(ConstData url, const FileLocation& target, uint64_t& byteCount,
                                        HeaderHandler& handler, HttpCredentials& credentials, DownloadProgress progress,
                                        DownloadStopPredicate stop) {
    byteCount = 0;
    DownloadResult result;
    try {
        OwnedData urlBytes(url);
        GetStopAdapter adapter(stop);
        DownloadURL(result, urlBytes, target, nullptr, 0, handler, credentials, progress, &adapter, &byteCount);
    } catch (...) {
        result.type = DownloadResult::WindowsUnknownFailure;
    }
    return result;
}
