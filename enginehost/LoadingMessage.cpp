#include "enginehost/LoadingMessage.h"

namespace {
bool arrived = false;

std::string& KeptMessage() {
    static std::string message;
    return message;
}
} // namespace

void RememberLoadingMessage(const char* text) {
    if (!text)
        return;
    KeptMessage() = text;
    arrived = true;
}

bool LoadingMessageArrived() {
    return arrived;
}

std::string LastLoadingMessage() {
    return KeptMessage();
}

void ForgetLoadingMessage() {
    KeptMessage().clear();
    arrived = false;
}
