#pragma once
// The call-backs that the action engine's download commands hand to the
// network client.
#include <cstdint>

// The progress call-back of every download command: true for every text, so
// a transfer is never stopped through it.
bool DownloadCommandProgress(const char* text);
// The length call-back of the commands' HeaderHandler: does nothing.
void DownloadCommandLengthCallback(uint32_t low, uint32_t high);
