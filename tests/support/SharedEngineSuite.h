#pragma once
// A fixture whose tests share one engine: it is made before the suite's
// first test and freed after its last, so each test sets what it relies on.

#include <gtest/gtest.h>

#include "engine/SolarSystem.h"

namespace kestrane::testing {

// `Base` is the suite's own fixture, when it has one.
template <class Base = ::testing::Test>
class TSharedEngineSuite : public Base {
protected:
    static void SetUpTestSuite() { engine = new TSolarSystem(); }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    static inline TSolarSystem* engine = nullptr;
};

}  // namespace kestrane::testing
