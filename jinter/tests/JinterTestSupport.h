#pragma once
// Helpers of the Jinter tests: a replaceable prompter that records what it
// was asked, and the temporary folder pointed at a test folder.
#include "foundation/Windows.h"
#include "foundation/tests/TestFolder.h"

#include "jinter/JinterPrompter.h"
#include "jinter/JinterServices.h"

#include <functional>
#include <string>
#include <vector>

// Points TMP and TEMP at the folder while it lives.
class ScopedTempFolder {
public:
    explicit ScopedTempFolder(const std::string& folder);
    explicit ScopedTempFolder(const FileLocation& folder) : ScopedTempFolder(folder.ToStdString()) {}
    ~ScopedTempFolder();

private:
    std::string previousTmp, previousTemp;
};

class FakePrompter : public JinterPrompter {
public:
    int ShowMessage(HWND, const char* text, const char*, UINT) override {
        messages.push_back(text);
        return answer;
    }
    bool ChooseOpenFile(OPENFILENAMEA& request) override { return Choose(request, openPath, openRequests); }
    bool ChooseSaveFile(OPENFILENAMEA& request) override { return Choose(request, savePath, saveRequests); }
    bool ChoosePrinter(PRINTDLGA& request) override { return printer ? printer(request) : false; }
    INT_PTR RunDialog(HINSTANCE instance, int resource, HWND owner, DLGPROC procedure, LPARAM parameter) override {
        return dialog ? dialog(instance, resource, owner, procedure, parameter) : 0;
    }

    std::vector<std::string> messages;
    int answer = IDOK;
    std::string openPath, savePath;
    int openRequests = 0, saveRequests = 0;
    std::function<bool(PRINTDLGA&)> printer;
    std::function<INT_PTR(HINSTANCE, int, HWND, DLGPROC, LPARAM)> dialog;

private:
    static bool Choose(OPENFILENAMEA& request, const std::string& path, int& requests) {
        ++requests;
        if (path.empty() || path.size() >= request.nMaxFile)
            return false;
        lstrcpyA(request.lpstrFile, path.c_str());
        return true;
    }
};

// Services whose pipeline is a function of the test's.
class FakeServices : public EnginelessServices {
public:
    bool ProcessJinterFile(const char* source, const char* destination, bool postErrors, bool postTimes, bool evaluate,
                           bool postTypes) override {
        return pipeline && pipeline(source, destination, postErrors, postTimes, evaluate, postTypes);
    }
    std::function<bool(const char*, const char*, bool, bool, bool, bool)> pipeline;
};

// Removes every message waiting for this thread (the quit message too).
void DrainMessages();
