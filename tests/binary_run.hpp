#pragma once
// The zorvel binary run to its end with arguments: its exit status, standard
// output and standard error.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/child_game.hpp"

namespace testing_game {

inline BinaryRun runBinary(const std::vector<std::string>& args) {
    ChildCommand command;
    command.args = args;
    command.errFile = std::filesystem::temp_directory_path() /
                   ("zorvel-run-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()) + ".err");
    ChildProcess child(std::move(command));
    return runToEnd(child);
}

}  // namespace testing_game
