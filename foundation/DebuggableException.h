#pragma once
// Roots of the exception family. Every class here is defined inline so that
// the engine and the host, which share these headers, agree on them exactly.
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <typeinfo>

namespace WindowsPlatform {
// Empty base that marks the system's own exceptions.
class ExceptionDebuggingInfo {};
} // namespace WindowsPlatform

namespace ExceptionNames {
// "class " followed by the demangled qualified name of the type. Computed once
// per class and kept for the life of the process; never throws.
inline const char* ClassText(const std::type_info& type) noexcept {
    try {
        static std::mutex lock;
        static std::map<std::string, std::string>* texts = new std::map<std::string, std::string>;
        std::lock_guard<std::mutex> guard(lock);
        const char* mangled = type.name();
        auto found = texts->find(mangled);
        if (found == texts->end()) {
            int status = 0;
            char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
            std::string text = "class ";
            text += (status == 0 && demangled) ? demangled : mangled;
            std::free(demangled);
            found = texts->emplace(mangled, text).first;
        }
        return found->second.c_str();
    } catch (...) {
        return "class DebuggableException";
    }
}
} // namespace ExceptionNames

// Base of nearly every failure of the system; what() names the run-time class.
class DebuggableException : public std::exception, public WindowsPlatform::ExceptionDebuggingInfo {
public:
    ~DebuggableException() override {}
    const char* what() const noexcept override { return ExceptionNames::ClassText(typeid(*this)); }
};

// A DebuggableException with a message of its own.
class ExceptionPL : public DebuggableException {
public:
    explicit ExceptionPL(const char* text) : message(Copy(text)) {}
    ExceptionPL(const ExceptionPL& other) : DebuggableException(other), message(Copy(other.message)) {}
    ExceptionPL& operator=(const ExceptionPL& other) {
        if (this != &other) {
            char* copy = Copy(other.message);
            delete[] message;
            message = copy;
        }
        return *this;
    }
    ~ExceptionPL() override { delete[] message; }
    const char* what() const noexcept override { return Message(); }
    virtual const char* Message() const noexcept { return message; }

private:
    static char* Copy(const char* text) {
        if (!text)
            text = "";
        size_t length = std::strlen(text);
        char* copy = new char[length + 1];
        std::memcpy(copy, text, length + 1);
        return copy;
    }
    char* message;
};

// Marker: an exception class that also derives from this is never written as a
// crash dump.
class NonDumpableException {
public:
    virtual ~NonDumpableException() {}
};
