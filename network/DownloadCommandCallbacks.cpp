#include "network/DownloadCommandCallbacks.h"

bool DownloadCommandProgress(const char*) {
    return true;
}

void DownloadCommandLengthCallback(uint32_t, uint32_t) {}
