#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.hpp"

TEST(Log, LinesNobodyTakesAreBoundedAndTheLatestKept) {
    platform::Log log;
    log.setEcho(false);
    for (int i = 0; i < 3 * static_cast<int>(platform::Log::kRecentLimit); ++i) log.info("line " + std::to_string(i));
    EXPECT_LE(log.recent().size(), platform::Log::kRecentLimit);
    EXPECT_GE(log.recent().size(), platform::Log::kRecentLimit / 2);
    EXPECT_EQ(log.recent().back(), "line " + std::to_string(3 * platform::Log::kRecentLimit - 1));
}
