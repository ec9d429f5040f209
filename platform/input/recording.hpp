#pragma once
// A recorded run: the seed, screen and frame rate it started with, every
// frame's input events, the frames whose time step was not the nominal one,
// and a digest of the physics state after every frame.
//
// Text format, one item a line ('#' starts a comment):
//   <stem>-recording 1                                the product's file stem (product.hpp)
//   seed S
//   screen W H
//   fps N
//   scene N                                          the live scene as the run began, by build number
//   host WORD                                        what stood in for the phone's host ("desktop", …):
//                                                    its ads take the pointer and the back key
//   store int KEY N | store text KEY VALUE           the settings as the run began; a key or
//                                                    text that is not a plain word is x:HEX (UTF-8)
// A round recording begins at a load of a scene instead of at launch, and adds:
//   version V                                        the game that flew it
//   assets HEX                                       a digest of the assets it shipped with
//   clock TIME FIXED REAL FRAME                      the engine's clocks at the load
//   flag NAME VALUE                                  each process-wide flag at the load
//   f FRAME press X Y | release X Y | move X Y      the primary pointer, window pixels
//   f FRAME key NAME
//   f FRAME wheel N                                  mouse wheel notches, positive away from the user
//   f FRAME touch ID began|moved|stationary|ended|cancelled X Y
//   dt FRAME SECONDS                                 only where it differs from 1/fps
//   d FIRST HEX HEX …                                digests of frames FIRST, FIRST+1, …
//   frames N                                         the run's length
// Frames count from 1, the first frame the run played.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/store/settings_store.hpp"

namespace platform {

struct Recording {
    std::uint32_t seed = 1;
    int width = 540, height = 960, fps = 60;
    int scene = -1;  // the live scene before frame 1; -1 when the file does not say
    std::string host;  // "" when the file does not say
    std::map<std::string, StoreValue, std::less<>> store;  // the settings before frame 1
    std::map<long, InputFrame> inputs;  // frames with any event
    std::map<long, double> steps;       // frames whose time step was not 1/fps
    std::vector<std::uint32_t> digests; // after frame 1, 2, …
    long frames = 0;
    // Round recordings only: the scene load they begin at.
    std::string version;
    std::string assets;
    std::optional<Time::Clock> clock;
    std::map<std::string, std::string, std::less<>> flags;  // by "Class.field", as ProcessFlagBase::text()

    bool beginsAtLoad() const { return clock.has_value(); }
    double gameSeconds() const;  // the sum of the frames' steps

    double stepOf(long frame) const;
    const InputFrame& inputOf(long frame) const;

    void write(std::ostream& out) const;
    // Refuses a damaged or foreign file with the line number and what is
    // wrong; a scene must be one of the `scenes` build numbers the game has.
    static constexpr int kMaxScenes = 1001;
    static std::optional<Recording> read(std::istream& in, std::string& error, int scenes = kMaxScenes);
};

bool hasEvents(const InputFrame& f);

}  // namespace platform
