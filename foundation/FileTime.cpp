#include "foundation/FileTime.h"

#include "foundation/TimeZone.h"
#include "foundation/Windows.h"

#include <atomic>
#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr int64_t epochMicroseconds = static_cast<int64_t>(EpochFileTime / 10);

bool FitsThirtyOneBits(int64_t seconds) {
    return seconds >= 0 && seconds <= 2147483647;
}

// True when the C runtime, reading the UTC breakdown of the moment as local
// time, finds daylight saving in force.
bool RuntimeSeesDaylightSaving(int64_t seconds) {
    __time64_t moment = seconds;
    struct tm brokenDown;
    if (_gmtime64_s(&brokenDown, &moment) != 0)
        return false;
    brokenDown.tm_isdst = -1;
    if (_mktime64(&brokenDown) == -1)
        return false;
    return brokenDown.tm_isdst > 0;
}

int64_t DaylightShift(const TimeZoneState& zone) {
    return int64_t(zone.information.daylightBias) * MinuteDuration();
}

enum class VolumeKind : uint8_t { Unknown, Fat, NotFat };

bool QueryIsFat(const std::string& root) {
    char fileSystem[64] = {};
    if (!GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, nullptr, fileSystem, sizeof fileSystem))
        return false;
    return _strnicmp(fileSystem, "fat", 3) == 0;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

uint64_t TimeToFileTime(Time t, bool onFatVolume) {
    int64_t v = t.microseconds;
    int64_t seconds = t.microseconds / MakeOneSecond();
    if (onFatVolume && FitsThirtyOneBits(seconds)) {
        TimeZoneState zone = GetTimeZoneState();
        if (RuntimeSeesDaylightSaving(seconds) && zone.HasDaylightSaving())
            v -= DaylightShift(zone);
        v += int64_t(zone.ExtraBias()) * MinuteDuration();
    }
    return static_cast<uint64_t>(v + epochMicroseconds) * 10;
}

Time FileTimeToTime(uint64_t fileTime, bool onFatVolume) {
    int64_t d = static_cast<int64_t>(fileTime - EpochFileTime) / 10;
    if (!onFatVolume)
        return Time(d);
    TimeZoneState zone = GetTimeZoneState();
    int64_t local = d - int64_t(zone.ExtraBias()) * MinuteDuration();
    int64_t seconds = local / MakeOneSecond();
    if (!FitsThirtyOneBits(seconds))
        return Time(d);
    if (RuntimeSeesDaylightSaving(seconds) && zone.HasDaylightSaving())
        local += DaylightShift(zone);
    return Time(local);
}

bool IsOnFatVolume(const char* path) {
    try {
        if (!path)
            return false;
        size_t length = std::strlen(path);
        if (length < 3)
            return false;
        if (path[1] == ':') {
            char letter = path[0];
            if (letter >= 'A' && letter <= 'Z')
                letter = static_cast<char>(letter - 'A' + 'a');
            if (letter < 'a' || letter > 'z')
                return false;
            // Concurrent first queries of a drive store the same answer.
            static std::atomic<VolumeKind> drives[26];
            std::atomic<VolumeKind>& known = drives[letter - 'a'];
            if (known.load(std::memory_order_relaxed) == VolumeKind::Unknown)
                known.store(QueryIsFat(std::string(path, 3)) ? VolumeKind::Fat : VolumeKind::NotFat,
                            std::memory_order_relaxed);
            return known.load(std::memory_order_relaxed) == VolumeKind::Fat;
        }
        if (IsSeparator(path[0]) && IsSeparator(path[1])) {
            const char* server = path + 2;
            const char* serverEnd = server;
            while (*serverEnd && !IsSeparator(*serverEnd))
                ++serverEnd;
            if (!*serverEnd)
                return false;
            const char* share = serverEnd + 1;
            const char* shareEnd = share;
            while (*shareEnd && !IsSeparator(*shareEnd))
                ++shareEnd;
            if (shareEnd - path >= 258)
                return false;
            std::string root = "\\\\";
            root.append(server, serverEnd);
            root += '\\';
            root.append(share, shareEnd);
            root += '\\';
            return QueryIsFat(root);
        }
        return false;
    } catch (...) {
        return false;
    }
}
