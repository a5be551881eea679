#include "EngineHarness.h"

#include <gtest/gtest.h>

// Every one of the forty-two names is exported, the mangled ones exactly as the
// shared header spells them.
TEST(EngineExportsTest, AllFortyTwoNamesAreBound) {
    EngineModule& engine = EngineModule::Instance();
    EXPECT_TRUE(engine.missing.empty()) << engine.missing.front();
}
