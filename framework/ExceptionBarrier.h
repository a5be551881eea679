#pragma once
// The exception barrier of every procedure and hook of the framework: a C++
// exception never unwinds into the system's frames. Whatever escapes a
// handler is described, handed to the reporter and replaced by a safe result.
#include <string>

// Receives the boundary's name ("window procedure", "message filter hook",
// ...) and the text of the exception (DescribeCurrentException).
using FrameworkExceptionReporter = void (*)(const char* boundary, const std::string& text);

// Installs the reporter and returns the previous one; null restores the
// default, which writes the text to the debugger output.
FrameworkExceptionReporter SetFrameworkExceptionReporter(FrameworkExceptionReporter reporter);

// Inside a catch block: reports the exception in flight at the boundary.
void ReportFrameworkException(const char* boundary) noexcept;

// Runs body and returns its result; an escaping exception is reported and
// gives fallback.
template <class Result, class Body>
Result CallBehindBarrier(const char* boundary, Result fallback, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        ReportFrameworkException(boundary);
        return fallback;
    }
}
