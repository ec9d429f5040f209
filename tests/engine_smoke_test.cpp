/*
 * Passes once the test program compiles, links and runs.
 */
#include <gtest/gtest.h>
TEST(Engine, Builds) { SUCCEED(); }
