/*
 * Records a round by hooking the engine's scene loads and frames. Loading the main scene stores
 * the starting state; then beforeFrame counts a frame, servedInput files its input under that
 * count, and afterFrame adds a physics digest, so the number of digests tells how many frames have
 * ended. restoreRoundStart puts the stored state back for a replay.
 */
#include "app/round_recorder.hpp"

#include <cmath>

#include "app/asset_digest.hpp"
#include "app/replay.hpp"
#include "app/version.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/process_flag.hpp"
#include "platform/engine/digest.hpp"

namespace app {

// The hook captures this, so the recorder must stay alive and in place as long as the engine can
// load a scene.
void RoundRecorder::attach(platform::Engine& engine) {
    engine.setRoundObserver(this);
    engine.setSceneLoadHook([this](platform::Engine& e, int index) { sceneLoaded(e, index); });
}

void RoundRecorder::sceneLoaded(platform::Engine& e, int buildIndex) {
    active_ = e.sceneName() == zorvel::scene::glavna;
    if (!active_) return;
    rec_ = {};
    rec_.seed = seedSource_ ? seedSource_(e) : static_cast<std::uint32_t>(e.random().range(0, 1 << 30));
    rec_.width = e.screen().width();
    rec_.height = e.screen().height();
    rec_.fps = fps_;
    rec_.scene = buildIndex;
    rec_.store = e.store().entries();
    // The online board's own keys (waiting submissions, the install id) are no part of a round.
    std::erase_if(rec_.store, [](const auto& kv) { return kv.first.rfind("zorvelBoard", 0) == 0; });
    rec_.version = std::string(gameVersion());
    rec_.assets = assetDigest();
    rec_.clock = e.time().clock();
    for (platform::ProcessFlagBase* f : platform::ProcessFlagBase::all()) rec_.flags[f->name()] = f->text();
    // The default seed was itself drawn from this generator, so reseeding must come after the
    // draw; a replay then starts from the same generator state.
    e.random().seed(rec_.seed);
    e.physics().restartIfEmpty();
}

void RoundRecorder::beforeFrame(platform::Engine&, double realDt, const platform::InputFrame&) {
    if (!active_) return;
    const long frame = ++rec_.frames;
    // Only odd steps are stored: at 60 fps a frame of 1/60 s leaves no entry, one of 0.05 s does.
    if (std::abs(realDt - 1.0 / rec_.fps) > 1e-12) rec_.steps[frame] = realDt;
}

void RoundRecorder::servedInput(platform::Engine&, const platform::InputFrame& input) {
    if (active_ && rec_.frames > 0 && platform::hasEvents(input)) rec_.inputs[rec_.frames] = input;
}

void RoundRecorder::afterFrame(platform::Engine& engine) {
    // The frame that loaded the main scene ends before the recording's first.
    if (active_ && rec_.digests.size() < static_cast<std::size_t>(rec_.frames))
        rec_.digests.push_back(static_cast<std::uint32_t>(platform::physicsDigest(engine)));
}

platform::Recording RoundRecorder::finished() const {
    platform::Recording r = rec_;
    // With 10 frames begun and 9 digests, frames becomes 9 and the input and step of frame 10 are
    // dropped.
    r.frames = static_cast<long>(r.digests.size());
    std::erase_if(r.inputs, [&](const auto& kv) { return kv.first > r.frames; });
    std::erase_if(r.steps, [&](const auto& kv) { return kv.first > r.frames; });
    return r;
}

void restoreRoundStart(const platform::Recording& r, platform::Engine& engine) {
    restoreStore(r, engine.store());
    // Flags the recording does not name must not keep values from an earlier round.
    platform::ProcessFlagBase::resetAll();
    for (auto& [name, value] : r.flags)
        if (platform::ProcessFlagBase* f = platform::ProcessFlagBase::byName(name)) f->setFromText(value);
    if (r.clock) engine.time().restoreClock(*r.clock);
    engine.random().seed(r.seed);
    engine.physics().restartIfEmpty();
}

}  // namespace app
