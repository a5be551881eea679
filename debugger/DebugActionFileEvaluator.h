#pragma once
// The "/a" batch mode: runs an action script and writes a log of the run.
#include <cstdint>

namespace DebugActionFileEvaluator {
// Runs the script of inputPath and writes its log to outputPath; true when
// the run reported its end within the limit. Every failure (unreadable
// script, log not creatable) is false.
bool Evaluate(const char* inputPath, const char* outputPath, uint16_t limitMinutes);
} // namespace DebugActionFileEvaluator
