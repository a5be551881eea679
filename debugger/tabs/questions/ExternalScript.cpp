#include "debugger/tabs/questions/ExternalScript.h"

#include "foundation/FileDataSink.h"
#include "foundation/FileReader.h"
#include "foundation/FileReadingPath.h"
#include "foundation/HandleHolder.h"
#include "foundation/Windows.h"

#include <cstdio>
#include <vector>

std::string QuotedArgument(const std::string& argument) {
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

bool RunScriptProcess(const std::string& scriptPath, const std::string& commandLine, int timeoutSeconds,
                      const ScriptMessage& message) {
    std::vector<char> writable(commandLine.begin(), commandLine.end());
    writable.push_back('\0');
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessA(scriptPath.c_str(), writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        std::string text = "Failed to run script: " + scriptPath + "\n with argument:" + commandLine + "\n";
        message(text.c_str(), nullptr);
        return false;
    }
    HandleHolder processHandle(process.hProcess);
    HandleHolder threadHandle(process.hThread);
    const DWORD limit = timeoutSeconds > 0 ? static_cast<DWORD>(timeoutSeconds) * 1000 : 0;
    if (::WaitForSingleObject(process.hProcess, limit) == WAIT_TIMEOUT) {
        ::TerminateProcess(process.hProcess, 1);
        // Its output file is read next: let the ending finish first.
        ::WaitForSingleObject(process.hProcess, 5000);
        char text[96];
        std::snprintf(text, sizeof text, "The script did not return after %d seconds.", timeoutSeconds);
        message(text, nullptr);
    }
    return true;
}

void WriteWholeFile(const FileLocation& path, const std::string& bytes) {
    FileReplacingDataSink sink;
    sink.SetTarget(path, path);
    sink.Start();
    sink.Receive(bytes.data(), bytes.data() + bytes.size());
    sink.Finish();
}

std::string ReadWholeFile(const FileLocation& path) {
    WindowsPlatform::FileReadingPath file;
    file.Open(path);
    std::string bytes;
    char buffer[4096];
    for (FileReadingLoop loop(WritableRange(buffer, buffer + sizeof buffer), file, 0); !loop.IsDone(); loop.NextChunk())
        bytes.append(loop.Chunk().begin, loop.Chunk().end);
    return bytes;
}
