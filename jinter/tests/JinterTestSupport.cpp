#include "JinterTestSupport.h"

#include "foundation/FileOperations.h"

namespace {

std::string Environment(const char* name) {
    char value[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return length > 0 && length < sizeof value ? std::string(value) : std::string();
}

void RestoreEnvironment(const char* name, const std::string& value) {
    SetEnvironmentVariableA(name, value.empty() ? nullptr : value.c_str());
}

} // namespace

ScopedTempFolder::ScopedTempFolder(const std::string& folder)
    : previousTmp(Environment("TMP")), previousTemp(Environment("TEMP")) {
    SetEnvironmentVariableA("TMP", folder.c_str());
    SetEnvironmentVariableA("TEMP", folder.c_str());
}

ScopedTempFolder::~ScopedTempFolder() {
    RestoreEnvironment("TMP", previousTmp);
    RestoreEnvironment("TEMP", previousTemp);
}

void DrainMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}
