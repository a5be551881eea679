#include "framework/CCommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* parameter, bool isSwitch, bool) {
    if (!isSwitch && m_strFileName.IsEmpty())
        m_strFileName = parameter;
}

void ParseArguments(CCommandLineInfo& info, const std::vector<std::string>& arguments) {
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool isSwitch = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
        info.ParseParam(argument.c_str() + (isSwitch ? 1 : 0), isSwitch, i + 1 == arguments.size());
    }
}
