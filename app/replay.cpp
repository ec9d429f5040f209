/*
 * Records a run frame by frame and plays it back to see whether the game still behaves the same.
 * FrameRecorder notes the starting settings and scene, the input events, the unusual frame steps
 * and a digest per frame; ReplayCheck compares new digests with those. To play back, make a
 * session from replayConfig, call startAsRecorded, then playRecordedFrames, as replayHeadless
 * does. Frames count from 1, while digests are stored from index 0.
 */
#include "app/replay.hpp"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "app/session.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/digest.hpp"

namespace app {

FrameRecorder::FrameRecorder(std::uint32_t seed, int width, int height, int fps) {
    rec_.seed = seed;
    rec_.width = width;
    rec_.height = height;
    rec_.fps = fps;
}

void FrameRecorder::beforeFrame(platform::Engine& engine, double realDt, const platform::InputFrame& input) {
    const long frame = ++rec_.frames;
    // The settings and scene must be noted before the first frame runs, since that frame may
    // change them.
    if (frame == 1) {
        rec_.store = engine.store().entries();
        rec_.scene = engine.sceneBuildIndex();
    }
    // Frames without events are left out, which keeps long recordings small.
    if (platform::hasEvents(input)) rec_.inputs[frame] = input;
    // Only steps that differ from 1/fps are kept; the tolerance absorbs rounding.
    if (std::abs(realDt - 1.0 / rec_.fps) > 1e-12) rec_.steps[frame] = realDt;
}

void FrameRecorder::afterFrame(platform::Engine& engine) {
    // Keeps the low 32 bits, and the checkers must cut their digests the same way. Frame n lands
    // at index n - 1, which holds only if each frame calls both hooks.
    rec_.digests.push_back(static_cast<std::uint32_t>(platform::physicsDigest(engine)));
}

bool FrameRecorder::save(const std::string& path, std::string& error) const {
    std::ofstream f(path);
    if (f) rec_.write(f);
    // Written data may sit in a buffer, so a full disk can show up only at the flush.
    if (!f || !f.flush()) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

void ReplayCheck::afterFrame(platform::Engine& engine) {
    // Only the first difference is kept, as later frames build on it. The bounds keep the index
    // below inside the digests, also before any frame has begun.
    if (divergedAt_ || frame_ < 1 || static_cast<std::size_t>(frame_) > rec_.digests.size()) return;
    if (static_cast<std::uint32_t>(platform::physicsDigest(engine)) != rec_.digests[static_cast<std::size_t>(frame_ - 1)])
        divergedAt_ = frame_;
}

std::optional<platform::Recording> loadRecording(const std::string& path, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read the recording " + path;
        return std::nullopt;
    }
    auto r = platform::Recording::read(f, error, zorvel::scene::count);
    if (!r) error = path + ", " + error;
    return r;
}

SessionConfig replayConfig(const platform::Recording& r) {
    SessionConfig c;
    c.seed = r.seed;
    c.screenWidth = r.width;
    c.screenHeight = r.height;
    // Older recordings do not say: they played against no host.
    if (!parseHostKind(r.host, c.host.kind)) c.host.kind = HostKind::None;
    // The session stays in its first scene; startAsRecorded moves on from there.
    c.loadingScreen = r.scene >= 0;
    return c;
}

void startAsRecorded(const platform::Recording& r, GameSession& session) {
    // Settings go back before the scene loads, so objects set up by the load find the recorded
    // values.
    restoreStore(r, session.store());
    // Scene 0 is the one a new session is already in, so it needs no load.
    if (r.scene > 0) {
        session.engine().loadScene(r.scene);
        session.engine().applyPendingLoad();
    }
}

ReplayOutcome replayHeadless(const platform::Recording& r) {
    SessionConfig c = replayConfig(r);
    c.echoLog = false;
    GameSession session(c);
    startAsRecorded(r, session);
    return playRecordedFrames(r, session);
}

ReplayOutcome playRecordedFrames(const platform::Recording& r, GameSession& session) {
    ReplayCheck check(r);
    platform::Engine& e = session.engine();
    e.setFrameObserver(&check);
    for (long f = 1; f <= r.frames && !e.quitRequested(); ++f) e.frame(r.stepOf(f), r.inputOf(f));
    // check is a local, so the engine must let go of it before this function returns.
    e.setFrameObserver(nullptr);
    return {check.frames(), check.divergedAt(), platform::physicsDigest(e)};
}

void restoreStore(const platform::Recording& r, platform::SettingsStore& store) {
    // Keys to remove are gathered first, because removing them inside the loop would change the
    // entries being walked.
    std::vector<std::string> gone;
    for (auto& [key, value] : store.entries())
        if (!r.store.count(key)) gone.push_back(key);
    for (auto& key : gone) store.remove(key);
    for (auto& [key, value] : r.store) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            store.setInt(key, *i);
        else
            store.setText(key, std::get<std::string>(value));
    }
}

std::string describeReplay(const ReplayOutcome& o, const platform::Recording& r) {
    std::ostringstream s;
    if (o.divergedAt) {
        double at = 0;
        // Adds up the recorded steps rather than dividing by the frame rate, as steps can vary.
        // With steady steps at 60 fps, frame 812 is at 13.53 s.
        for (long f = 1; f <= o.divergedAt; ++f) at += r.stepOf(f);
        s << "replay diverged at frame " << o.divergedAt << " (" << std::fixed << std::setprecision(2) << at
          << " s): the game no longer plays this recording the same way";
    } else if (o.frames < r.frames) {
        s << "replay stopped after " << o.frames << " of " << r.frames << " frames: the game quit early";
    } else {
        s << "replay matched all " << o.frames << " frames";
    }
    return s.str();
}

}  // namespace app
