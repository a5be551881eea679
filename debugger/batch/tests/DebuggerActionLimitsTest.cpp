// The "/a" batch mode at every size, run as a user runs it: the program of
// the build tree copied into a folder of its own, started in its sub-folder
// "work" with names relative to it. Long scripts, long paths and names,
// scripts in UTF-8 and UTF-16, the log named as the script, and two runs on
// one data folder at once.
#include "debugger/batch/SarnicDebuggerCommandLine.h"
#include "debugger/batch/tests/ActionFolder.h"

#include "enginehost/tests/ProgramFolder.h"
#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const int batchFailure = 1;
const char* const tooLong = "s65535:Action script too long: the limit is 65535 lines.\r\n";

using LimitsFolder = ActionFolder;

size_t Occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string Repeated(const std::string& line, size_t times) {
    std::string text;
    text.reserve(line.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += line;
    return text;
}

// An expression whose value is the text of ten letters doubled `times` times,
// as one value ("&") or as that many values (";"), joined with nothing.
std::string Doubling(const char* join, int times) {
    std::string expression = "\"xxxxxxxxxx\"";
    for (int i = 0; i < times; ++i)
        expression = std::string("(it ") + join + " it) of (" + expression + ")";
    return expression;
}

std::string UsageLog() {
    return std::string("Error reading command line arguments.\r\n\r\n") + GetUsageText();
}

// The text as UTF-16 with its mark, little- or big-endian.
std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (wchar_t c : text) {
        char high = static_cast<char>(c >> 8), low = static_cast<char>(c & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The name in the code page the program works in.
std::string Ansi(const std::wstring& text) {
    char buffer[256] = {};
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, buffer, sizeof buffer, nullptr, nullptr);
    return buffer;
}

} // namespace

TEST(DebuggerActionLimits, SixtyThousandCommandsRunToTheEnd) {
    LimitsFolder folder;
    folder.MakeFolder("__KVEData\\made");
    ProgramOutcome outcome = folder.RunScript(Repeated("folder create \"made\"\r\n", 60000));
    EXPECT_EQ(0, outcome.exitCode) << outcome.standardError;
    const std::string log = folder.Log();
    EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nSuccess\r\n"));
    EXPECT_EQ(60000u, Occurrences(log, "Command succeeded folder create \"made\"\r\n"));
}

// Refused before anything runs: the first command would delete a.txt.
TEST(DebuggerActionLimits, ScriptsPastTheLineLimitRunNothing) {
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"SeventyThousandComments", "delete \"a.txt\"\r\n" + Repeated("// comment\r\n", 69999)},
        {"TwentyMegabytesOfShortLines", "delete \"a.txt\"\n" + Repeated("//\n", 20 * 1000 * 1000 / 3)},
    };
    LimitsFolder folder;
    for (const auto& c : cases) {
        ProgramOutcome outcome = folder.RunScript(c.script);
        EXPECT_EQ(0, outcome.exitCode) << c.name;
        const std::string log = folder.Log();
        EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nFailure\r\n")) << c.name;
        EXPECT_NE(std::string::npos, log.find(tooLong)) << c.name;
        EXPECT_EQ(std::string::npos, log.find("Command succeeded")) << c.name;
        EXPECT_TRUE(folder.InData("a.txt")) << c.name;
    }
}

// A path that a platform would cut to its length modulo 65,536 names the
// victim once cut: the command fails and the victim stays.
TEST(DebuggerActionLimits, APathOfSixtyFiveThousandCharactersIsRefused) {
    LimitsFolder folder;
    folder.Write("__KVEData\\victim.txt", "kept");
    folder.MakeFolder("__KVEData\\parent");
    const std::string victim = folder.Path("__KVEData\\victim.txt");
    const std::string padding(65536, 'x');
    const std::string scripts[] = {
        "delete \"" + victim + padding + "\"\r\n",
        "folder create \"" + folder.Path("__KVEData\\parent\\child") + padding + "\"\r\n",
        "folder delete \"" + folder.Path("__KVEData\\parent") + padding + "\"\r\n",
        // A name of 10 MB made by the substitution.
        "folder create \"" + folder.Path("__KVEData\\parent\\child") + "{" + Doubling("&", 20) + "}\"\r\n",
        // Deeply nested within the limit, on a file: every level is looked
        // at before the file is found.
        "folder create \"" + victim + Repeated("\\a", 12000) + "\"\r\n",
    };
    for (const std::string& script : scripts) {
        ProgramOutcome outcome = folder.RunScript(script);
        EXPECT_EQ(0, outcome.exitCode);
        const std::string log = folder.Log();
        EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nFailure\r\n")) << script.substr(0, 40);
        EXPECT_EQ(std::string::npos, log.find("Command succeeded")) << script.substr(0, 40);
        EXPECT_EQ("kept", folder.Read("__KVEData\\victim.txt"));
        EXPECT_TRUE(folder.InData("parent"));
        EXPECT_FALSE(folder.InData("parent\\child"));
    }
}

// The program changes into its data folder before it reads the script; a
// relative name longer than the platform's narrow calls take (here of many
// "." components) still names the script of the folder it started in, not
// one of the same name in the data folder.
TEST(DebuggerActionLimits, ALongRelativeScriptNameNamesTheScriptOfTheStartFolder) {
    LimitsFolder folder;
    folder.MakeFolder("work\\sub");
    folder.MakeFolder("__KVEData\\sub");
    folder.Write("work\\sub\\script.action", "folder create \"ran-named\"\r\n");
    folder.Write("__KVEData\\sub\\script.action", "folder create \"ran-decoy\"\r\n");
    std::string relative;
    while (relative.size() < 290)
        relative += ".\\";
    relative += "sub\\script.action";
    for (const std::string& log : {std::string("log.txt"), relative.substr(0, 280) + "log.txt"}) {
        ProgramOutcome outcome = folder.Run({"/a", relative, log}, "work");
        EXPECT_EQ(0, outcome.exitCode) << log.size();
        EXPECT_TRUE(folder.InData("ran-named"));
        EXPECT_FALSE(folder.InData("ran-decoy"));
        EXPECT_NE(std::string::npos, folder.Log().find("--- Result ---\r\nSuccess\r\n")) << log.size();
        EXPECT_FALSE(folder.InData("log.txt"));
    }
}

TEST(DebuggerActionLimits, ALogNamedAsTheScriptIsAUsageError) {
    LimitsFolder folder;
    const std::string script = "delete \"a.txt\"\r\n";
    folder.Write("work\\s.action", script);
    const std::vector<std::string> logs = {"s.action", ".\\S.ACTION", "..\\work\\s.action", "../work/s.Action"};
    for (const std::string& log : logs) {
        ProgramOutcome outcome = folder.Run({"/a", "s.action", log}, "work");
        EXPECT_EQ(batchFailure, outcome.exitCode) << log;
        EXPECT_EQ(UsageLog(), folder.ErrorLog()) << log;
        EXPECT_EQ(script, folder.Read("work\\s.action")) << log;
        EXPECT_TRUE(folder.InData("a.txt")) << log;
    }
}

TEST(DebuggerActionLimits, ScriptsInUtf8AndUtf16MeanWhatTheirTextSays) {
    const std::wstring name = L"h\u00E9llo";
    const std::wstring script = L"// \u00E9t\u00E9\r\nfolder create \"" + name + L"\"\r\n";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Utf8", "\xEF\xBB\xBF// \xC3\xA9t\xC3\xA9\r\nfolder create \"h\xC3\xA9llo\"\r\n"},
        {"Utf16LittleEndian", Utf16(script, false)},
        {"Utf16BigEndian", Utf16(script, true)},
    };
    for (const auto& c : cases) {
        LimitsFolder folder;
        ProgramOutcome outcome = folder.RunScript(c.bytes);
        EXPECT_EQ(0, outcome.exitCode) << c.name;
        EXPECT_TRUE(folder.InData(Ansi(name))) << c.name;
        EXPECT_FALSE(folder.InData("h\xC3\x83\xC2\xA9llo")) << c.name;
        const std::string log = folder.Log();
        EXPECT_EQ(0u, log.find("--- Action ---\r\n" + Ansi(script) + "\r\n")) << c.name;
        EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nSuccess\r\n")) << c.name;
    }
}

// A character that the code page cannot show would become another name: the
// script is refused at its line before anything runs.
TEST(DebuggerActionLimits, AScriptTheCodePageCannotShowIsRefusedAtItsLine) {
    const std::wstring script = L"delete \"a.txt\"\r\n\r\nfolder create \"\u4E2D\u6587\"\r\n";
    const std::string refusal = "s3:Line 3 holds characters that the ANSI code page cannot show.\r\n";
    const struct {
        const char* name;
        std::string bytes;
        std::string result;
    } cases[] = {
        {"Utf16", Utf16(script, false), refusal},
        {"Utf8",
         "\xEF\xBB\xBF"
         "delete \"a.txt\"\r\n\r\nfolder create \"\xE4\xB8\xAD\xE6\x96\x87\"\r\n",
         refusal},
        {"MalformedUtf8",
         "\xEF\xBB\xBF"
         "delete \"a.txt\"\nfolder create \"\xC3\x28\"\n",
         "s2:Line 2 is not valid UTF-8.\r\n"},
        {"HalfACharacter", Utf16(L"delete \"a.txt\"\r\n", false) + "d", "s2:Line 2 is not valid UTF-16.\r\n"},
    };
    for (const auto& c : cases) {
        LimitsFolder folder;
        ProgramOutcome outcome = folder.RunScript(c.bytes);
        EXPECT_EQ(0, outcome.exitCode) << c.name;
        const std::string log = folder.Log();
        EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nFailure\r\n")) << c.name << log;
        EXPECT_NE(std::string::npos, log.find(c.result)) << c.name << log;
        EXPECT_TRUE(folder.InData("a.txt")) << c.name;
    }
}

// Two runs on one data folder at once never share their working files: each
// run that reports success found its own 200 appended lines whole.
TEST(DebuggerActionLimits, TwoRunsAtOnceNeverCorruptEachOther) {
    LimitsFolder folder;
    const std::string text = " line padded to a fixed length";
    const size_t fileSize = 200 * (3 + text.size() + 2);
    for (const char* run : {"one", "two"}) {
        std::string script;
        for (int i = 0; i < 200; ++i)
            script += "appendfile " + std::string(run) + text + "\r\n";
        script += "continue if {size of file \"" + folder.Path("__KVEData\\__appendfile") +
                  "\" = " + std::to_string(fileSize) + "}\r\n";
        folder.Write((std::string("work\\") + run + ".action").c_str(), script);
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        PROCESS_INFORMATION processes[2] = {};
        const char* runs[] = {"one", "two"};
        for (int i = 0; i < 2; ++i) {
            std::string commandLine =
                "\"" + folder.Path("SarnicDebugger.exe") + "\" /a " + runs[i] + ".action " + runs[i] + ".log";
            std::vector<char> text(commandLine.begin(), commandLine.end());
            text.push_back('\0');
            STARTUPINFOA startup = {};
            startup.cb = sizeof startup;
            ASSERT_TRUE(CreateProcessA(nullptr, text.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                       folder.Path("work").c_str(), &startup, &processes[i]));
        }
        HANDLE both[] = {processes[0].hProcess, processes[1].hProcess};
        WaitForMultipleObjects(2, both, TRUE, INFINITE);
        int successes = 0;
        for (int i = 0; i < 2; ++i) {
            DWORD code = 1;
            GetExitCodeProcess(processes[i].hProcess, &code);
            CloseHandle(processes[i].hThread);
            CloseHandle(processes[i].hProcess);
            EXPECT_EQ(0u, code) << attempt;
            const std::string log = folder.Log((std::string(runs[i]) + ".log").c_str());
            if (log.find("--- Result ---\r\nSuccess\r\n") != std::string::npos) {
                ++successes;
                // The file held this run's 200 lines and nothing else.
                EXPECT_NE(std::string::npos, log.find("(evaluated true)")) << attempt << log;
                EXPECT_EQ(std::string::npos, log.find(std::string(runs[1 - i]) + text)) << attempt;
            } else {
                // A run that waited too long says so, and ran nothing.
                EXPECT_NE(std::string::npos, log.find("--- Result ---\r\nFailure\r\n")) << attempt << log;
                EXPECT_EQ(std::string::npos, log.find("Command succeeded")) << attempt << log;
            }
        }
        EXPECT_GE(successes, 1) << attempt;
    }
}

namespace {

// The last bytes of a file too large to be read whole.
std::string TailOf(const std::string& path, DWORD bytes) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    LARGE_INTEGER size = {};
    GetFileSizeEx(file, &size);
    LARGE_INTEGER from = {};
    from.QuadPart = size.QuadPart > bytes ? size.QuadPart - bytes : 0;
    SetFilePointerEx(file, from, nullptr, FILE_BEGIN);
    std::string tail(bytes, '\0');
    DWORD read = 0;
    ReadFile(file, &tail[0], bytes, &read, nullptr);
    CloseHandle(file);
    tail.resize(read);
    return tail;
}

} // namespace

// A substitution of 160 MB is made once: the command either writes all of it
// and the run succeeds, or, when it is too large for memory, fails with a
// clear result before anything is written.
TEST(DebuggerActionLimits, AHugeSubstitutionIsWrittenWholeOrRefusedBeforeWriting) {
    const size_t expectedSize = (size_t(10) << 24) + 2;
    for (const char* join : {"&", ";"}) {
        LimitsFolder folder;
        ProgramOutcome outcome = folder.RunScript("appendfile {" + Doubling(join, 24) + "}\r\n");
        EXPECT_EQ(0, outcome.exitCode) << join;
        const std::string log = TailOf(folder.Path("work\\log.txt"), 4096);
        EXPECT_EQ(std::string::npos, log.find("Unhandled exception.")) << join;
        if (log.find("--- Result ---\r\nSuccess\r\n") != std::string::npos) {
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            ASSERT_TRUE(
                GetFileAttributesExA(folder.Path("__KVEData\\__appendfile").c_str(), GetFileExInfoStandard, &data));
            EXPECT_EQ(expectedSize, data.nFileSizeLow) << join;
        } else {
            EXPECT_NE(std::string::npos, log.find("r1:Relevance substitution result too large for memory\r\n")) << join;
            EXPECT_FALSE(folder.InData("__appendfile")) << join;
        }
    }
}
