#pragma once
// The services of the engine host for the Jinter window: the crypto library
// with the FIPS-mode selection, the engine of the program folder and the
// question-file pipeline, all process-wide and set up once.
#include "jinter/JinterServices.h"

class EngineHostServices : public JinterServices {
public:
    void RegisterHostApplication(HINSTANCE__* module) override;
    void SetHostLocations(const FileLocation& clientFolder, const FileLocation& storageFolder,
                          const FileLocation& libraryFolder) override;
    bool InitializeCryptography(const FileLocation& masthead) override;
    bool LoadEngineAndInspectors(const FileLocation& programFolder, void (*showMessage)(const char* text)) override;
    bool ProcessJinterFile(const char* source, const char* destination, bool postErrors, bool postTimes, bool evaluate,
                           bool postTypes) override;
};
