#include "enginehost/tests/EngineTesting.h"

#include "enginehost/EngineLoader.h"
#include "foundation/WellKnownLocations.h"

#include <gtest/gtest.h>

FileLocation TestEnginePath() {
    return ExecutableFolder().Child("KVELib").Child("Engine.dll");
}

FileLocation TestInspectorFolder() {
    return ExecutableFolder().Child("KVELib").Child("Inspectors");
}

void RequireEngine() {
    static bool librariesLoaded = false;
    if (!EngineApiIsBound()) {
        ASSERT_TRUE(CheckAndBindEngine(TestEnginePath(), nullptr));
    }
    if (!librariesLoaded) {
        LoadInspectorLibraries(TestInspectorFolder(), nullptr);
        librariesLoaded = true;
    }
}
