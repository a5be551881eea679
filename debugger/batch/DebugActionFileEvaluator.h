#pragma once
// The "/a" batch mode: runs an action script on a thread of its own and writes
// a log of the run.
#include <cstdint>
#include <string>

namespace DebugActionFileEvaluator {
// Runs the script of inputPath and writes its log to outputPath; true when
// the run reported its end within the limit. A run that overruns is stopped.
// Every failure (unreadable script, log not creatable) is false; reason, when
// given, then receives one line that names the file and says what went wrong.
bool Evaluate(const char* inputPath, const char* outputPath, uint16_t limitMinutes, std::string* reason = nullptr);
bool EvaluateWithLimit(const char* inputPath, const char* outputPath, uint32_t limitMilliseconds,
                       std::string* reason = nullptr);
} // namespace DebugActionFileEvaluator
