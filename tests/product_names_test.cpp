// The names the game leaves on disk, in its store and in the environment,
// which other programs, older installs and the board server rely on: the
// engine takes them from the product the game gives, and they read exactly
// as they always have.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/input/recording.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/sdl/sdl_display.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/configuration.hpp"
#include "platform/hosts/online_board.hpp"
#include "platform/store/folder_lock.hpp"
#include "tests/services_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using namespace platform;

// Sets an environment variable for one scope, putting back what was there.
class ScopedVariable {
public:
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // name is kept as a bare pointer, so it must outlive the object, as a string literal does.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    // Empty means the variable was not set at all, and the destructor then unsets it; a variable
    // that was set to an empty string comes back as an empty string.
    std::optional<std::string> old_;
};

}  // namespace

TEST(ProductNames, FilesAndKeysKeepTheirNames) {
    testing_game::TempDir dir("product-names");
    Log log;
    log.setEcho(false);

    FolderLock lock;
    std::string why;
    ASSERT_EQ(lock.take(dir.str(), why), FolderLock::Result::Taken) << why;
    EXPECT_TRUE(fs::is_regular_file(dir.path / "zorvel.lock"));

    std::ostringstream recording;
    Recording{}.write(recording);
    // rfind with position 0 matches only at the very start, so this reads as "begins with". The
    // newline in the expected text pins the whole header line: a version of 10 would fail.
    EXPECT_EQ(recording.str().rfind("zorvel-recording 1\n", 0), 0u) << recording.str();
    // The same layout under another product's name must be refused, with an error that names this
    // one.
    std::istringstream other("other-recording 1\nframes 1\n");
    std::string error;
    EXPECT_FALSE(Recording::read(other, error));
    EXPECT_NE(error.find("not a zorvel recording"), std::string::npos) << error;

    AppServices app(log);
    // The process id at the end keeps the cache folders of two running processes apart.
    EXPECT_EQ(fs::path(app.cacheFolder()).filename(), "zorvel-cache-" + std::to_string(::getpid()));
    std::error_code ec;
    // The error code keeps a failed or needless removal from throwing and ending the test.
    fs::remove_all(app.cacheFolder(), ec);

    const std::string config = (dir.path / "zorvel.conf").string();
    // Nothing here writes the file beforehand; the check below reads back what load itself put
    // there.
    Configuration::load(config, {}, log);
    std::ifstream written(config);
    std::string first;
    std::getline(written, first);
    EXPECT_EQ(first.rfind("# Zorvel configuration: ", 0), 0u) << first;

    // Keys in a player's store: under a changed name, values saved by an older install would no
    // longer be found.
    EXPECT_EQ(OnlineGameServices::pendingPrefix(), "zorvelBoardPending.");
    EXPECT_EQ(OnlineGameServices::installKey(), "zorvelBoardInstall");
    EXPECT_EQ(WindowOptions{}.title, "Zorvel");
    EXPECT_EQ(WindowDisplayOptions{}.title, "Zorvel");
}

TEST(ProductNames, TheEnvironmentVariablesKeepTheirNames) {
    {
        // The folder need not exist, since the value is expected back unchanged. The braces end
        // each setting before the next begins.
        ScopedVariable assets("ZORVEL_ASSET_DIR", "/somewhere/assets");
        EXPECT_EQ(resourceDirectory(), "/somewhere/assets");
    }
    {
        ScopedVariable assets("ZORVEL_ASSET_DIR", "");
        EXPECT_NE(resourceDirectory(), "") << "an empty variable counts as unset";
    }
    ScopedVariable fonts("ZORVEL_FONT_DIR", "/somewhere/fonts");
    EXPECT_EQ(TextRenderer::defaultFontDir(), "/somewhere/fonts");
}
