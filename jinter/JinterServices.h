#pragma once
// JinterServices: what the window needs from below it, the start-up of
// cryptography and of the engine and the question-file pipeline. The program
// wires in one implementation; tests wire in their own.
#include "foundation/FileLocation.h"

struct HINSTANCE__;

class JinterServices {
public:
    virtual ~JinterServices() {}
    // Registers the program's own module as the inspector libraries' host
    // application.
    virtual void RegisterHostApplication(HINSTANCE__* module) = 0;
    // The client folder (the program file itself), and the storage and library
    // folders read once at start-up; kept for the life of the process.
    virtual void SetHostLocations(const FileLocation& clientFolder, const FileLocation& storageFolder,
                                  const FileLocation& libraryFolder) = 0;
    // False ends the program (exit code 0, no message).
    virtual bool InitializeCryptography(const FileLocation& masthead) = 0;
    // Loads the engine from programFolder\KVELib\Engine.dll and the inspector
    // libraries of programFolder\KVELib\Inspectors; every message of the
    // loader goes to showMessage. False ends the program with exit code 0.
    virtual bool LoadEngineAndInspectors(const FileLocation& programFolder, void (*showMessage)(const char* text)) = 0;
    // Evaluates every question of the source file and writes the answered
    // document to the destination; false when the pipeline failed.
    virtual bool ProcessJinterFile(const char* source, const char* destination, bool postErrors, bool postTimes,
                                   bool evaluate, bool postTypes) = 0;
};

// The services while the engine host is not linked into the program: start-up
// succeeds without doing anything, and every evaluation fails.
class EnginelessServices : public JinterServices {
public:
    void RegisterHostApplication(HINSTANCE__*) override {}
    void SetHostLocations(const FileLocation&, const FileLocation&, const FileLocation&) override {}
    bool InitializeCryptography(const FileLocation&) override { return true; }
    bool LoadEngineAndInspectors(const FileLocation&, void (*)(const char*)) override { return true; }
    bool ProcessJinterFile(const char*, const char*, bool, bool, bool, bool) override { return false; }
};
