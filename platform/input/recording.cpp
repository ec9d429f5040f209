/*
 * Writes a run as lines of text and reads it back. write() puts the starting state first, then
 * events, time steps and digests, and the frame count last; read() wants the header first, takes
 * the other lines as they come, stops at the first one it can't accept and finally checks events
 * and digests against the frame count. The helpers pair up across the two, such as encodeText()
 * with decodeText(), so a change to one side of the format needs the other changed too.
 */
#include "platform/input/recording.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/core/bounded_line.hpp"
#include "platform/core/product.hpp"
#include "platform/core/screen.hpp"
#include "platform/core/whole_number.hpp"

namespace platform {

namespace {

// The first line's word: "<stem>-recording", as peers that check recordings read it.
const std::string& recordingHeader() {
    static const std::string word = productName("-recording");
    return word;
}

std::string notARecording() { return "not a " + std::string(product().fileStem) + " recording"; }

constexpr std::size_t kMaxLine = 8192;
constexpr long kMaxFrames = 100'000'000;  // over 19 days at 60 frames per second
constexpr float kMaxCoordinate = 100'000;

const char* phaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "cancelled";
    }
    return "began";
}

// Takes both spellings of "cancelled", though phaseName() writes the one with two l's. Another
// word gives nullopt, which read() reports as a bad touch line.
std::optional<TouchPhase> phaseOf(const std::string& s) {
    if (s == "began") return TouchPhase::Began;
    if (s == "moved") return TouchPhase::Moved;
    if (s == "stationary") return TouchPhase::Stationary;
    if (s == "ended") return TouchPhase::Ended;
    if (s == "cancelled" || s == "canceled") return TouchPhase::Canceled;
    return std::nullopt;
}

// The limit is inclusive on both sides, so -100000 passes and 100000.5 does not.
bool coordinate(const std::string& s, float& out) {
    return parseWhole(s, out) && std::isfinite(out) && std::abs(out) <= kMaxCoordinate;
}

// Letters and digits can't include a space or '#', so a name that passes is written as it is and
// comes back as one word. The cast matters because isalnum is undefined for negative char values.
bool keyName(const std::string& s) {
    return !s.empty() && s.size() <= 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Without a precision, to_chars gives the shortest text that parses back to the same double, so a
// time step survives the file bit for bit.
std::string shortest(double v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// Separate from the double version because widening first would print 0.1f as 0.10000000149011612
// instead of 0.1.
std::string shortest(float v) {
    char buf[64];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, p) : "0";
}

// Keys and texts are written as they are when they are plain words, and as
// "x:" followed by hex UTF-8 otherwise, so any text survives a line.
bool plainWord(std::string_view s) {
    // Empty text is not plain: it would vanish between the spaces of a line, so it is written as a
    // bare "x:".
    return !s.empty() && s.size() <= 256 && s.rfind("x:", 0) != 0 && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::string encodeText(std::string_view s) {
    if (plainWord(s)) return std::string(s);
    static const char* digits = "0123456789abcdef";
    std::string out = "x:";
    // High half of the byte first: "a b" becomes "x:612062".
    for (unsigned char c : s) out += digits[c >> 4], out += digits[c & 15];
    return out;
}

// Undoes encodeText(). A word without the prefix must be plain, and "x:" alone gives the empty
// string.
std::optional<std::string> decodeText(const std::string& s) {
    if (s.rfind("x:", 0) != 0) return plainWord(s) ? std::optional<std::string>(s) : std::nullopt;
    // The prefix has two characters and each byte two more, so a valid length is even; "x:6" is
    // refused here.
    if (s.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 2; i < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        // from_chars stops quietly after one digit in "6g", so the end position is checked as well
        // as the error.
        if (ec != std::errc() || p != s.data() + i + 2) return std::nullopt;
        out += static_cast<char>(v);
    }
    return out;
}

}  // namespace

bool hasEvents(const InputFrame& f) {
    return f.pointerPressed || f.pointerReleased || f.pointerPosition || !f.touches.empty() || !f.keysDown.empty() ||
           f.wheel != 0;
}

double Recording::stepOf(long frame) const {
    auto it = steps.find(frame);
    return it != steps.end() ? it->second : 1.0 / fps;
}

const InputFrame& Recording::inputOf(long frame) const {
    // The result is a reference, so the fallback has to outlive the call; one shared empty frame
    // serves the frames without events.
    static const InputFrame none;
    auto it = inputs.find(frame);
    return it != inputs.end() ? it->second : none;
}

double Recording::gameSeconds() const {
    // Frames with a step of their own are taken out of the nominal count before their steps are
    // added. 600 frames at 60 fps, one of them lasting 0.5 s, make 599 / 60 + 0.5, about 10.48 s.
    double t = static_cast<double>(frames - static_cast<long>(steps.size())) / fps;
    for (auto& [frame, dt] : steps) t += dt;
    return t;
}

void Recording::write(std::ostream& out) const {
    // The 1 is the format number, which read() compares as text.
    out << recordingHeader() << " 1\n"
        << "seed " << seed << '\n'
        << "screen " << width << ' ' << height << '\n'
        << "fps " << fps << '\n';
    // A negative scene means unknown. Leaving the line out lets read() keep its default of -1,
    // while writing it would make the file unreadable.
    if (scene >= 0) out << "scene " << scene << '\n';
    // A host word that read() would refuse is left out, so it can't spoil the rest of the file.
    if (keyName(host)) out << "host " << host << '\n';
    if (!version.empty()) out << "version " << encodeText(version) << '\n';
    if (!assets.empty()) out << "assets " << encodeText(assets) << '\n';
    if (clock)
        out << "clock " << shortest(clock->time) << ' ' << shortest(clock->fixedTime) << ' ' << shortest(clock->realtime) << ' '
            << clock->frame << '\n';
    for (auto& [name, value] : flags) out << "flag " << encodeText(name) << ' ' << encodeText(value) << '\n';
    for (auto& [key, value] : store) {
        if (auto* i = std::get_if<std::int32_t>(&value))
            out << "store int " << encodeText(key) << ' ' << *i << '\n';
        else
            out << "store text " << encodeText(key) << ' ' << encodeText(std::get<std::string>(value)) << '\n';
    }
    for (auto& [frame, in] : inputs) {
        // press and release lines need two coordinates, so "0 0" fills in when the frame has no
        // position.
        const std::string at = in.pointerPosition ? shortest(in.pointerPosition->x) + ' ' + shortest(in.pointerPosition->y) : "0 0";
        if (in.pointerPressed) out << "f " << frame << " press " << at << '\n';
        if (in.pointerReleased) out << "f " << frame << " release " << at << '\n';
        // A press or release line already carries the position, so a move line is needed just when
        // there is neither.
        if (!in.pointerPressed && !in.pointerReleased && in.pointerPosition) out << "f " << frame << " move " << at << '\n';
        for (auto& k : in.keysDown) out << "f " << frame << " key " << k << '\n';
        if (in.wheel != 0) out << "f " << frame << " wheel " << in.wheel << '\n';
        for (auto& t : in.touches)
            out << "f " << frame << " touch " << t.fingerId << ' ' << phaseName(t.phase) << ' ' << shortest(t.position.x) << ' '
                << shortest(t.position.y) << '\n';
    }
    for (auto& [frame, dt] : steps) out << "dt " << frame << ' ' << shortest(dt) << '\n';
    constexpr std::size_t perLine = 60;
    for (std::size_t i = 0; i < digests.size(); i += perLine) {
        // The leading number is the frame of the line's first digest, counted from 1: the second
        // line starts with "d 61".
        out << "d " << i + 1;
        char hex[16];
        for (std::size_t k = i; k < std::min(digests.size(), i + perLine); ++k) {
            std::snprintf(hex, sizeof hex, "%08x", digests[k]);
            out << ' ' << hex;
        }
        out << '\n';
    }
    // Coming last, this line is missing from a file that was cut short, which is how read()
    // notices.
    out << "frames " << frames << '\n';
}

std::optional<Recording> Recording::read(std::istream& in, std::string& error, int scenes) {
    // Values are parsed straight into r, some before their range is checked. That is fine because
    // a refusal discards r whole. Settings without a line keep the struct's defaults.
    Recording r;
    std::string line;
    int lineNo = 0;
    bool header = false, sawFrames = false;
    // Returns nullopt, which converts to the function's optional, so a refusal is a single return
    // statement.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (readBoundedLine(in, line, kMaxLine)) {
        ++lineNo;
        // Measured before the comment is cut off, so a long comment counts towards the limit too.
        if (line.size() > kMaxLine) return fail("line too long (over " + std::to_string(kMaxLine) + " bytes): " + quotedStart(line));
        // Encoded text can't be clipped here: plain words exclude '#', and other text is hex.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        // Blank and comment lines are skipped even ahead of the header.
        if (w.empty()) continue;
        if (!header) {
            if (w.size() != 2 || w[0] != recordingHeader()) return fail(notARecording());
            if (w[1] != "1") return fail("recording format " + w[1] + " is not one this game reads");
            header = true;
            continue;
        }
        const std::string& k = w[0];
        if (k == "seed") {
            if (w.size() != 2 || !parseWhole(w[1], r.seed)) return fail("seed takes a number");
        } else if (k == "screen") {
            if (w.size() != 3 || !parseWhole(w[1], r.width) || !parseWhole(w[2], r.height) || r.width < 1 || r.height < 1 ||
                r.width > kMaxScreenSide || r.height > kMaxScreenSide)
                return fail("screen takes a width and a height from 1 to " + std::to_string(kMaxScreenSide));
        } else if (k == "fps") {
            if (w.size() != 2 || !parseWhole(w[1], r.fps) || r.fps < 1 || r.fps > 1000) return fail("fps takes 1 to 1000");
        } else if (k == "scene") {
            // Numbers run from 0, so the default of 1001 scenes allows 1000 at most.
            if (w.size() != 2 || !parseWhole(w[1], r.scene) || r.scene < 0 || r.scene >= scenes)
                return fail("scene takes a scene's build number from 0 to " + std::to_string(scenes - 1));
        } else if (k == "host") {
            if (w.size() != 2 || !keyName(w[1])) return fail("host takes a word of letters and digits");
            r.host = w[1];
        } else if (k == "version" || k == "assets") {
            auto text = w.size() == 2 ? decodeText(w[1]) : std::nullopt;
            // The limit is on the decoded text; in hex form 64 bytes take 130 characters.
            if (!text || text->size() > 64) return fail(k + " takes one word");
            (k == "version" ? r.version : r.assets) = *text;
        } else if (k == "clock") {
            Time::Clock c;
            // The finite checks are needed because NaN would slip through the comparisons, which
            // are all false for it. Fixed time may run up to one second ahead of game time.
            if (w.size() != 5 || !parseWhole(w[1], c.time) || !parseWhole(w[2], c.fixedTime) || !parseWhole(w[3], c.realtime) ||
                !parseWhole(w[4], c.frame) || !std::isfinite(c.time) || !std::isfinite(c.fixedTime) ||
                !std::isfinite(c.realtime) || c.time < 0 || c.fixedTime < 0 || c.realtime < 0 || c.fixedTime > c.time + 1 ||
                c.time > 1e9 || c.realtime > 1e9)
                return fail("clock takes game time, fixed time, real time and a frame count");
            r.clock = c;
        } else if (k == "flag") {
            auto name = w.size() == 3 ? decodeText(w[1]) : std::nullopt;
            auto value = w.size() == 3 ? decodeText(w[2]) : std::nullopt;
            if (!name || !value || name->empty() || name->size() > 128 || value->size() > 4096)
                return fail("flag takes a name and a value");
            if (r.flags.size() >= 256) return fail("too many flags");
            // A repeated name keeps the later value. The cap is tested before this, so once 256
            // flags are stored even a repeat is refused.
            r.flags[*name] = *value;
        } else if (k == "store") {
            auto key = w.size() == 4 ? decodeText(w[2]) : std::nullopt;
            if (!key || key->empty()) return fail("store takes int|text, a hex key and a value");
            if (w[1] == "int") {
                std::int32_t n = 0;
                if (!parseWhole(w[3], n)) return fail("store int takes a 32-bit number");
                r.store[*key] = n;
            } else if (w[1] == "text") {
                auto text = decodeText(w[3]);
                if (!text) return fail("store text takes hex");
                r.store[*key] = *text;
            } else {
                return fail("store takes int or text");
            }
        } else if (k == "f") {
            long frame = 0;
            if (w.size() < 3 || !parseWhole(w[1], frame) || frame < 1 || frame > kMaxFrames) return fail("f takes a frame number");
            // Creates the frame's entry at its first event and finds it again afterwards, so
            // several lines for one frame add up, and frames may come in any order.
            InputFrame& f = r.inputs[frame];
            const std::string& what = w[2];
            if (what == "press" || what == "release" || what == "move") {
                Vec2 at;
                if (w.size() != 5 || !coordinate(w[3], at.x) || !coordinate(w[4], at.y)) return fail(what + " takes X Y");
                // The frame has one position, so among several pointer lines for it the last one
                // decides.
                f.pointerPosition = at;
                if (what == "press") f.pointerPressed = true;
                if (what == "release") f.pointerReleased = true;
            } else if (what == "key") {
                if (w.size() != 4 || !keyName(w[3])) return fail("key takes a key name of letters and digits");
                f.keysDown.push_back(w[3]);
            } else if (what == "wheel") {
                // A second wheel line for a frame replaces the first, whereas keys and touches
                // accumulate.
                if (w.size() != 4 || !parseWhole(w[3], f.wheel) || f.wheel < -10000 || f.wheel > 10000)
                    return fail("wheel takes -10000 to 10000 notches");
            } else if (what == "touch") {
                Touch t;
                // The word count is tested first so that w[4] is not read on a short line; the
                // missing phase then stops the next test before it reaches the other words.
                auto phase = w.size() == 7 ? phaseOf(w[4]) : std::nullopt;
                if (!phase || !parseWhole(w[3], t.fingerId) || t.fingerId < 0 || t.fingerId > 255 || !coordinate(w[5], t.position.x) ||
                    !coordinate(w[6], t.position.y))
                    return fail("touch takes ID PHASE X Y");
                t.phase = *phase;
                f.touches.push_back(t);
            } else {
                return fail("unknown event " + what);
            }
        } else if (k == "dt") {
            long frame = 0;
            double dt = 0;
            if (w.size() != 3 || !parseWhole(w[1], frame) || frame < 1 || frame > kMaxFrames || !parseWhole(w[2], dt) ||
                !std::isfinite(dt) || dt < 0 || dt > 10)
                return fail("dt takes a frame number and 0 to 10 seconds");
            r.steps[frame] = dt;
        } else if (k == "d") {
            std::size_t first = 0;
            // Keeps digests free of gaps and repeats, since their index is their frame number
            // minus one. After one line of 60, the next must begin with 61.
            if (w.size() < 3 || !parseWhole(w[1], first) || first != r.digests.size() + 1)
                return fail("digests must follow on from frame " + std::to_string(r.digests.size() + 1));
            for (std::size_t i = 2; i < w.size(); ++i) {
                std::uint32_t d = 0;
                const char* end = w[i].data() + w[i].size();
                auto [p, ec] = std::from_chars(w[i].data(), end, d, 16);
                // The length test catches padded values such as "000000001", which from_chars
                // would accept as 1.
                if (ec != std::errc() || p != end || w[i].size() > 8) return fail("a digest is up to 8 hex digits");
                r.digests.push_back(d);
            }
            // Checked once per line; the line length limit bounds how far a single line can
            // overshoot.
            if (r.digests.size() > static_cast<std::size_t>(kMaxFrames)) return fail("too many digests");
        } else if (k == "frames") {
            if (w.size() != 2 || !parseWhole(w[1], r.frames) || r.frames < 0 || r.frames > kMaxFrames) return fail("frames takes a count");
            sawFrames = true;
        } else {
            return fail("unknown line " + k);
        }
    }
    if (!header) return lineNo = 0, fail("empty: " + notARecording());
    if (!sawFrames) return fail("the recording has no frames line (was it cut off?)");
    // The map is sorted, so its last key is the highest frame. The check waits until here because
    // the frames line may stand anywhere after the header.
    if (!r.inputs.empty() && r.inputs.rbegin()->first > r.frames) return fail("an event lies past the last frame");
    // Fewer digests than frames are accepted, including none.
    if (r.digests.size() > static_cast<std::size_t>(r.frames)) return fail("more digests than frames");
    return r;
}

}  // namespace platform
