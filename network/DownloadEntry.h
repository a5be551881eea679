#pragma once
// The front door of the network client: a URL fetched into a local file,
// with the outcome as a DownloadResult. No exception leaves these functions.
#include "foundation/ConstData.h"
#include "foundation/FileLocation.h"
#include "network/DownloadResult.h"
#include "network/Fetcher.h"
#include "network/GetStopFunctor.h"
#include "network/HeaderHandler.h"
#include "network/HttpCredentials.h"

#include <cstdint>

// Asked while a transfer waits; true stops it. May be null.
using DownloadStopPredicate = bool (*)();

// Sets the result to the default (type 3), makes the Fetcher for the URL (an
// empty URL is ""), with the process-wide switches, runs it and stores its
// outcome. transportArgument goes untouched to the URL-moniker transport
// only; transportOption is 0 (no other value is defined). receivedCount (may
// be null) gets the byte count of the body after a success.
DownloadResult& DownloadURL(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                            void* transportArgument, int transportOption, HeaderHandler& handler,
                            HttpCredentials& credentials, DownloadProgress progress, GetStopFunctor* stop,
                            uint64_t* receivedCount = nullptr);

// DownloadURL with the transport option 0.
DownloadResult& DownloadWithStopFunctor(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                                        void* transportArgument, HeaderHandler& handler, HttpCredentials& credentials,
                                        DownloadProgress progress, GetStopFunctor* stop);

// DownloadWithStopFunctor with the predicate as a stop functor for the
// length of the call. A predicate makes the waiting thread dispatch its
// window messages while it waits.
DownloadResult& DownloadWithStopCallback(DownloadResult& result, const OwnedData& url, const FileLocation& destination,
                                         void* transportArgument, HeaderHandler& handler, HttpCredentials& credentials,
                                         DownloadProgress progress, DownloadStopPredicate stop);

// The form the download commands call: the URL bytes into the target, with
// the count of bytes received (0 unless the download succeeded).
DownloadResult DownloadWithStopCallback(ConstData url, const FileLocation& target, uint64_t& byteCount,
                                        HeaderHandler& handler, HttpCredentials& credentials, DownloadProgress progress,
                                        DownloadStopPredicate stop);
