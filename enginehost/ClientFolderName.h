#pragma once
// ClientFolderName: the names of the client's folders and files. Every part of
// the system takes these names from here.

namespace ClientFolderName {

constexpr const char* stage = "__Stage";
constexpr const char* library = "KVELib";
constexpr const char* inspectors = "Inspectors";
constexpr const char* engine = "Engine.dll";
constexpr const char* data = "__KVEData";
constexpr const char* globalData = "__Global";
constexpr const char* usageData = "UsageData";
constexpr const char* profile = "Profile.htm";
constexpr const char* download = "__Download";
constexpr const char* local = "__Local";
constexpr const char* siteData = "SiteData";
constexpr const char* siteVariables = "SiteVars";
constexpr const char* reservedPrefix = "__";
constexpr const char* keptPrefix = "__ok";
constexpr const char* appendFile = "__appendfile";
constexpr const char* createFile = "__createfile";
constexpr const char* deleteMark = "__del";
constexpr const char* masthead = "ActionSite.vmst";
constexpr const char* jinterExtension = ".jinter";
constexpr const char* usageExtension = ".stat";

// The extensions of the files that an inspector library folder may hold
// besides libraries; the three empty names close the table.
constexpr const char* fileTypeExtensions[] = {".htm", ".html", ".txt", ".snf", ".sng", ".snm", ".log",
                                              ".bkg", ".dat",  ".dll", "",     "",     ""};

} // namespace ClientFolderName
