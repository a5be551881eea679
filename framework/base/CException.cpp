#include "framework/base/CException.h"

#include <cstring>

bool CException::GetErrorMessage(char*, unsigned, unsigned* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    return false;
}

namespace {
char* CopyText(const char* text) {
    if (!text)
        text = "";
    size_t size = std::strlen(text) + 1;
    char* copy = new char[size];
    std::memcpy(copy, text, size);
    return copy;
}
} // namespace

CSimpleException::CSimpleException(const char* message) : message(CopyText(message)) {}

CSimpleException::CSimpleException(const CSimpleException& other)
    : CException(other), message(CopyText(other.message)) {}

CSimpleException::~CSimpleException() {
    delete[] message;
}

bool CSimpleException::GetErrorMessage(char* buffer, unsigned maximum, unsigned* helpContext) const {
    if (helpContext)
        *helpContext = 0;
    if (maximum == 0 || !buffer)
        return false;
    size_t length = std::strlen(message);
    if (length > maximum - 1)
        length = maximum - 1;
    std::memcpy(buffer, message, length);
    buffer[length] = '\0';
    return true;
}
