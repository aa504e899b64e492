// Tests that need a display, a GL ES context or the kit's fonts skip on a machine without them,
// except where SOLVANE_REQUIRE_GL is set (scripts/test.sh, and so CI, sets it): there a missing
// one fails the test, since a skip would count as a pass.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace solvane::testing {

inline bool rendering_required() {
    const char* value = std::getenv("SOLVANE_REQUIRE_GL");
    return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace solvane::testing

// Returns from the test (or its SetUp) as a skip, or as a failure where the machine must have it.
#define SOLVANE_MISSING(what)                                                                  \
    do {                                                                                       \
        if (::solvane::testing::rendering_required())                                          \
            GTEST_FAIL() << what << ", and SOLVANE_REQUIRE_GL says this machine must have it"; \
        GTEST_SKIP() << what;                                                                  \
    } while (0)
