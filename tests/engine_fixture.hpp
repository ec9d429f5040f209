#pragma once
// A bare engine for testing its rules, with a recorder that behaviours write to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace testing_engine {

struct Recorder {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { log.setEcho(false); }
    platform::MemoryStore store;
    platform::Log log;
    platform::Engine engine{{&store, &log}};

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0 / 60.0);
    }
    bool logHas(const std::string& part) const {
        for (auto& l : log.recent())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testing_engine
