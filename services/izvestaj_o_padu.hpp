#pragma once
// The crash reporter's start-up in the first scene: when it first runs it
// asks the app services to check their dependencies and, when they are
// available, creates their default instance, which starts crash reporting.

#include "platform/core/behaviour.hpp"

namespace zorvel {

class IzvestajOPadu : public platform::Script<IzvestajOPadu> {
public:
    static constexpr const char* kClass = "IzvestajOPadu";
    void start() override;
};

}  // namespace zorvel
