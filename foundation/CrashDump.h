#pragma once
// The crash minidump writer, and the handlers that call it for an exception
// that escapes the program.
#include "foundation/RegistryKey.h"

#include <cstdint>
#include <string>

struct _EXCEPTION_POINTERS;

// The exception record of a C++ throw as the platform's C++ runtime raises it
// (code 0xE06D7363, three parameters: the magic 0x19930520, the thrown object,
// the throw information). GCC raises no such record; the terminate handler
// builds one for the exception that escaped, so that both kinds of program
// reach the dump writer the same way.
namespace CppExceptionRecord {
const uint32_t code = 0xE06D7363;
const uintptr_t magic = 0x19930520;

struct TypeDescriptor {
    const void* vftable;
    void* spare;
    char name[1]; // NUL-terminated decorated name, e.g. ".?AVNonDumpableException@@"
};
struct CatchableType {
    uint32_t properties;
    TypeDescriptor* type;
    int32_t memberDisplacement, vbtableDisplacement, vbaseDisplacement;
    int32_t size;
    void* copyFunction;
};
struct CatchableTypeArray {
    int32_t count;
    CatchableType* types[1]; // count entries
};
struct ThrowInformation {
    uint32_t attributes;
    void* unwind;
    void* forwardCompatibility;
    CatchableTypeArray* catchableTypes;
};
// The decorated name that marks a non-dumpable exception in the list.
const char* const nonDumpableName = ".?AVNonDumpableException@@";
} // namespace CppExceptionRecord

// True exactly for a C++ throw record that carries throw information with a
// catchable-type list in which no entry is NonDumpableException. Structured
// exceptions (access violations and the like) are not dumpable.
bool IsDumpableException(_EXCEPTION_POINTERS* pointers);
// Writes a dump for a dumpable exception when dumps are enabled, with the type
// from the current user's "MINIDUMP_TYPE"; always returns 0 (continue the
// search). Never throws.
long WriteCrashDump(_EXCEPTION_POINTERS* pointers);
// Writes the dump of the given type; every failure ends it quietly. Returns 0.
long WriteMiniDump(_EXCEPTION_POINTERS* pointers, uint32_t dumpType);

// Installs the handlers through which an escaping exception reaches
// WriteCrashDump: a std::terminate handler for C++ exceptions (none for a
// NonDumpableException), after which the previous terminate handler runs, and
// the unhandled-exception filter for structured exceptions.
void InstallCrashDumpHandlers();

// "WriteMiniDumps" of HKEY_LOCAL_MACHINE\Software\Korvane is not 0 (a missing
// key or value counts as on).
bool DumpsEnabled();
// "MaxDumpFiles" of the same key (default 5); 0 gives 0xFFFFFFFF.
uint32_t ReadMaxDumpFiles();
// The number of the next dump of the program whose dump path is given, from
// its counter in HKEY_CURRENT_USER\Software\Korvane\Minidumps; 0 when the key
// cannot be made.
uint32_t NextDumpNumber(const char* dumpPath, uint32_t limit);
// The same over the counter counterName of root\counterKey: returns the
// stored value modulo the limit and stores the number after it (modulo the
// limit), so a counter left above a lowered limit comes back into range.
uint32_t NextDumpNumberIn(RegistryHandle root, const char* counterKey, const char* counterName, uint32_t limit);
// The dump file for a program path: the extension replaced by ".dmp", and
// with a number "_<n>" appended to the name before it.
std::string DumpFilePath(const std::string& programPath, bool numbered, uint32_t number);
// The dump path before numbering: the program's own path for the user
// "SYSTEM" (compared without case), else the program's file name in the
// folder "Korvane" of the local application data folder.
std::string DumpBasePath(const std::string& userName, const std::string& programPath,
                         const std::string& localAppDataFolder);
