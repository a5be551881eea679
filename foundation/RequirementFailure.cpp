#include "foundation/RequirementFailure.h"

#include "foundation/LogManager.h"

namespace {
const char* NonNull(const char* text) {
    return text ? text : "";
}
} // namespace

const char* FileNameTail(const char* path) {
    const char* tail = NonNull(path);
    for (const char* p = tail; *p; ++p)
        if (*p == '/' || *p == '\\')
            tail = p + 1;
    return tail;
}

void LogRequirementFailure(const char* file, int line, const char* message) {
    if (!IsLogCategoryEnabled("critical"))
        return;
    LogManager::Instance().Post("critical", std::string("REQUIREMENT FAILURE: ") + NonNull(message) + " (" +
                                                FileNameTail(file) + ":" + std::to_string(line) + ")");
}

void RequirementFailed(const char* file, int line, const char* message) {
    // A failure to log must not take the place of the requirement failure.
    try {
        LogRequirementFailure(file, line, message);
    } catch (...) {
    }
    std::string text = std::string("Requirement failure at ") + FileNameTail(file) + ":" + std::to_string(line) +
                       " ( " + NonNull(message) + " )";
    throw RequirementFailure(text.c_str());
}
