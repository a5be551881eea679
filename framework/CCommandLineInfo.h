#pragma once
// CCommandLineInfo: receives the program's arguments one by one from
// CWinApp::ParseCommandLine. Derived classes override ParseParam.
#include "framework/base/CString.h"

#include <string>
#include <vector>

class CCommandLineInfo {
public:
    CCommandLineInfo() = default;
    CCommandLineInfo(const CCommandLineInfo&) = default;
    CCommandLineInfo& operator=(const CCommandLineInfo&) = default;
    virtual ~CCommandLineInfo() = default;

    // One argument: parameter without its leading "/" or "-" when isSwitch;
    // isLast marks the last argument. The first plain argument becomes
    // m_strFileName; later plain arguments and every switch are ignored.
    virtual void ParseParam(const char* parameter, bool isSwitch, bool isLast);

    // The document named on the command line; empty when none.
    CString m_strFileName;
};

// Feeds every argument to info.ParseParam, in order: a leading "/" or "-" is
// removed and marks a switch; the last argument is marked as last.
void ParseArguments(CCommandLineInfo& info, const std::vector<std::string>& arguments);
