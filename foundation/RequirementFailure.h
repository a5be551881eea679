#pragma once
// Internal requirement checks: a failed check is logged under the category
// "critical" and thrown as RequirementFailure.
#include "foundation/DebuggableException.h"

#include <string>

// "Requirement failure at " file name ":" line " ( " message " )".
class RequirementFailure : public ExceptionPL {
public:
    explicit RequirementFailure(const char* message) : ExceptionPL(message) {}
};

// The part of a path after its last "/" or "\"; the whole path when it has
// neither.
const char* FileNameTail(const char* path);

// When "critical" is enabled, posts "REQUIREMENT FAILURE: " message " ("
// file name ":" line ")" under it. The file name is the tail of the path.
void LogRequirementFailure(const char* file, int line, const char* message);

// Logs the failure, then throws RequirementFailure.
[[noreturn]] void RequirementFailed(const char* file, int line, const char* message);
