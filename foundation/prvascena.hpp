#pragma once
// First-run defaults, written by the first scene before anything else runs.

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

class prvascena : public platform::Script<prvascena>, public flags::prvascena {
public:
    static constexpr const char* kClass = "prvascena";
    // Before every other behaviour of the first scene, so their first steps see the defaults.
    static constexpr int kExecutionOrder = -100;

    void awake() override;

    // Mirrors the stored sound switch into `ukljmuz`; other texts leave it as it is.
    static void readSoundSwitch(const platform::SettingsStore& store);
};

}  // namespace zorvel
