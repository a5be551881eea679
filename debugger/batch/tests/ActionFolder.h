#pragma once
// A program folder with SarnicDebugger.exe, whose data folder holds a.txt;
// "/a" runs start in its sub-folder "work".
#include "enginehost/tests/ProgramFolder.h"

#include <string>

class ActionFolder : public ProgramFolder {
public:
    ActionFolder() : ProgramFolder("SarnicDebugger.exe") {
        MakeFolder("work");
        MakeFolder("__KVEData");
        Write("__KVEData\\a.txt", "hi");
    }
    // Writes the script as work\name and runs it with the log work\log.
    ProgramOutcome RunScript(const std::string& script, const char* name = "script.txt",
                             const char* log = "log.txt") const {
        Write((std::string("work\\") + name).c_str(), script);
        return Run({"/a", name, log}, "work");
    }
    std::string Log(const char* name = "log.txt") const { return Read((std::string("work\\") + name).c_str()); }
    bool InData(const std::string& name) const { return Exists(("__KVEData\\" + name).c_str()); }
    bool DataFileExists(const char* name) const { return InData(name); }
    std::string ErrorLog() const { return Read("err.log"); }
};
