#pragma once
// The real engine stand-in for the host's tests: bin\KVELib\Engine.dll beside
// the test program and the inspector libraries of bin\KVELib\Inspectors.
#include "enginehost/ClientStorage.h"
#include "foundation/FileLocation.h"
#include "foundation/tests/TestFolder.h"

#include <gtest/gtest.h>

FileLocation TestEnginePath();
FileLocation TestInspectorFolder();

// Binds the engine when EngineApi is not bound (a test of a failing bind may
// have cleared it) and loads the inspector libraries once per program.
void RequireEngine();

// A fixture with the engine bound and the storage root at a test folder of
// its own; the storage locations are cleared before and after each test.
class EngineStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RequireEngine();
        ClearStorageLocations();
        SetStorageFolder(folder.Path());
    }
    void TearDown() override { ClearStorageLocations(); }

    TestFolder folder;
};
