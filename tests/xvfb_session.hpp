#pragma once
// Window tests: the real binary in a real window on a private X server.
//
//   class MyWindow : public testing_window::XvfbSession {};   // XvfbSession("WxHxD", true) for a
//                                                              // bigger screen / a test that needs xdotool
//   TEST_F(MyWindow, Something) {
//       Game game = startGame("until NastaviDugme\nclick NastaviDugme\n...quit\n", {"--host", "none"});
//       // Optional real X input while it plays: wait for an answer line, then click.
//       ASSERT_TRUE(game.waitForAnswers(1, 30s));
//       xdotool({"mousemove", "--window", gameWindow(), "270", "480", "click", "1"});
//       ASSERT_EQ(game.finish(90s), 0);                  // exit status; -1 when it had to be killed
//       auto answers = game.answers();                   // the JSON lines it printed (dump, inspect, …)
//       Picture p = Picture::load(dir() / "menu.png");   // a `screenshot` it wrote, RGB
//   }
//
// XvfbSession skips the test when Xvfb (or, if asked for, xdotool) is missing,
// starts Xvfb with -displayfd so the server itself picks a free display (no
// guessing from lock files, safe for tests run in parallel), gives each test
// a temporary folder dir() and stops only the processes it started, by pid: a
// Game still running when the test leaves (a failed assertion) is killed.
// A game gets its own data folder under dir() unless its arguments name one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/xvfb_server.hpp"

namespace testing_window {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A child process owned by the test: killed (by its pid) if still running
// when the test leaves, say after a failed assertion.
class Child {
public:
    Child() = default;
    Child(pid_t pid, fs::path out, fs::path err = {}) : pid_(pid), out_(std::move(out)), err_(std::move(err)) {}
    Child(Child&& o) noexcept : pid_(std::exchange(o.pid_, -1)), out_(std::move(o.out_)), err_(std::move(o.err_)) {}
    Child& operator=(Child&& o) noexcept {
        if (this != &o) {
            stop();
            pid_ = std::exchange(o.pid_, -1);
            out_ = std::move(o.out_);
            err_ = std::move(o.err_);
        }
        return *this;
    }
    ~Child() { stop(); }

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Its exit status; -1 when it had to be killed after `limit`.
    int finish(std::chrono::milliseconds limit) {
        const int status = finishProcess(pid_, limit);
        pid_ = -1;
        return status;
    }
    // Bytes written to its standard output so far.
    std::uintmax_t printed() const {
        std::error_code ec;
        const auto n = fs::file_size(out_, ec);
        return ec ? 0 : n;
    }
    // Waits until it has printed `lines` JSON lines (or ended, or `limit` passed).
    bool waitForAnswers(std::size_t lines, std::chrono::milliseconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (answers().size() >= lines) return true;
            siginfo_t info{};
            if (pid_ > 0 && waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) break;
            std::this_thread::sleep_for(20ms);
        }
        return answers().size() >= lines;
    }
    // Every line of its output that is a JSON object (what dump, inspect and tagged print).
    std::vector<nlohmann::json> answers() const {
        std::vector<nlohmann::json> all;
        std::ifstream f(out_);
        for (std::string line; std::getline(f, line);) {
            if (line.empty() || line[0] != '{') continue;
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object()) all.push_back(std::move(j));
        }
        return all;
    }
    // The end of what it wrote to its standard error (the game's log and why a script stopped), for failure messages.
    std::string errors(std::size_t last = 1500) const {
        std::ifstream f(err_);
        const std::string all((std::istreambuf_iterator<char>(f)), {});
        return all.size() > last ? all.substr(all.size() - last) : all;
    }

private:
    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }
    pid_t pid_ = -1;
    fs::path out_, err_;
};
using Game = Child;

// A screenshot read back as RGB, row by row from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> px;

    static Picture load(const fs::path& file) {
        Picture p;
        int comp = 0;
        unsigned char* data = stbi_load(file.c_str(), &p.w, &p.h, &comp, 3);
        if (!data) return Picture{};
        p.px.assign(data, data + static_cast<std::size_t>(p.w) * static_cast<std::size_t>(p.h) * 3);
        stbi_image_free(data);
        return p;
    }
    bool empty() const { return px.empty(); }
    const unsigned char* at(int x, int y) const {
        return &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3];
    }
    // Largest channel difference of a pixel from a colour.
    static int dist(const unsigned char* p, const int c[3]) {
        return std::max({std::abs(p[0] - c[0]), std::abs(p[1] - c[1]), std::abs(p[2] - c[2])});
    }
    // Share of the pixels in the box [x0, x1) x [y0, y1) within `tol` of 0xRRGGBB.
    double share(int x0, int y0, int x1, int y1, unsigned rgb, int tol = 12) const {
        const int c[3] = {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
        int hit = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x, ++all) hit += dist(at(x, y), c) <= tol;
        return all ? static_cast<double>(hit) / all : 0;
    }
};

class XvfbSession : public ::testing::Test {
protected:
    explicit XvfbSession(std::string screen = "1280x1024x24", bool needsXdotool = false)
        : screen_(std::move(screen)), needsXdotool_(needsXdotool) {}

    void SetUp() override {
        if (!fs::exists("/usr/bin/Xvfb")) GTEST_SKIP() << "needs Xvfb";
        if (needsXdotool_ && !fs::exists("/usr/bin/xdotool")) GTEST_SKIP() << "needs xdotool";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::path(::testing::TempDir()) /
               ("zorvel_" + std::string(info->test_suite_name()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        x_ = std::make_unique<Xvfb>(screen_);
        ASSERT_FALSE(x_->display().empty()) << "Xvfb did not start";
    }
    void TearDown() override {
        x_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    const fs::path& dir() const { return dir_; }
    const std::string& display() const { return x_->display(); }

    // The game playing `script` (written to a file under dir()) in a window,
    // with these extra arguments; its standard output goes to dir()/NAME.out,
    // its errors to dir()/NAME.err.
    Game startGame(const std::string& script, std::vector<std::string> args = {}, const std::string& name = "game") {
        const fs::path file = dir_ / (name + ".txt"), out = dir_ / (name + ".out"), err = dir_ / (name + ".err");
        std::ofstream(file) << script;
        std::vector<std::string> all{ZORVEL_BINARY, "--script", file.string()};
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            all.push_back("--data-dir");
            all.push_back((dir_ / (name + "_data")).string());
        }
        all.insert(all.end(), args.begin(), args.end());
        return Game(spawnProcess(all, display(), out.string(), -1, err.string()), out, err);
    }

    // Runs xdotool with these arguments on the display; its output, trimmed.
    std::string xdotool(const std::vector<std::string>& args) {
        std::vector<std::string> all{"/usr/bin/xdotool"};
        all.insert(all.end(), args.begin(), args.end());
        const fs::path out = dir_ / "xdotool.out";
        EXPECT_EQ(finishProcess(spawnProcess(all, display(), out.string()), 20s), 0) << "xdotool " << args.front();
        std::ifstream f(out);
        std::string s((std::istreambuf_iterator<char>(f)), {});
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s;
    }
    // The game's window id, once it is mapped (empty when none came within 20 s).
    std::string gameWindow() {
        const std::string w = xdotool({"search", "--sync", "--name", "Zorvel"});
        return w.substr(0, w.find('\n'));
    }

private:
    std::string screen_;
    bool needsXdotool_;
    fs::path dir_;
    std::unique_ptr<Xvfb> x_;
};

}  // namespace testing_window
