#pragma once
// Conversions between Time and the Windows file time (100-nanosecond units
// since 1601-01-01 UTC), with the compensation that FAT volumes need.
#include "foundation/Time.h"

#include <cstdint>

// File time of the epoch 1970-01-01 00:00:00 UTC.
constexpr uint64_t EpochFileTime = 116444736000000000ull;

// On a FAT volume, which stores local time, the system shifts file times by
// the daylight-saving state of the moment of the call; onFatVolume undoes
// that shift, so that the pair below round-trips the moment itself.
uint64_t TimeToFileTime(Time t, bool onFatVolume);
Time FileTimeToTime(uint64_t fileTime, bool onFatVolume);

// True when the volume that holds the path (a drive path or a UNC path) uses a
// file system whose name begins with "fat" in any case. Never throws: every
// failure counts as not FAT. Answers for drive letters are cached for the life
// of the process, failures included.
bool IsOnFatVolume(const char* path);
