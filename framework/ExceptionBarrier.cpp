#include "framework/ExceptionBarrier.h"

#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

namespace {
void DebuggerOutputReporter(const char* boundary, const std::string& text) {
    std::string line = std::string("Exception at the ") + boundary + ": " + text + "\n";
    OutputDebugStringA(line.c_str());
}

FrameworkExceptionReporter reporter = DebuggerOutputReporter;
} // namespace

FrameworkExceptionReporter SetFrameworkExceptionReporter(FrameworkExceptionReporter newReporter) {
    FrameworkExceptionReporter previous = reporter;
    reporter = newReporter ? newReporter : DebuggerOutputReporter;
    return previous;
}

void ReportFrameworkException(const char* boundary) noexcept {
    try {
        reporter(boundary, DescribeCurrentException());
    } catch (...) {
        OutputDebugStringA("An exception reporter failed\n");
    }
}
