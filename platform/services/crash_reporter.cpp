/*
 * Leaves a report behind when the process dies of a fatal signal, and tells of it at the next
 * start. checkDependencies() makes the folder and should come first; createDefaultInstance() then
 * announces and renames the reports it finds, removes the oldest, and only then prepares this
 * run's report path, alternate stack and handlers. The handler takes no arguments beyond the
 * signal number, so it gets the path from the static buffer filled before it was installed.
 */
#include "platform/services/crash_reporter.hpp"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/product.hpp"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Filled before the handlers go in: a signal handler may not allocate.
char reportPath[4096];
constexpr int kFatal[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// A stack of the handler's own: after a stack overflow the ordinary one has no room left to run
// it.
alignas(16) char altStack[64 * 1024];

void put(int fd, std::string_view text) {
    const char* s = text.data();
    std::size_t n = text.size();
    while (n > 0) {
        // write() may take fewer bytes than offered, so the loop goes on with the rest. An error
        // or a zero gives up, as a handler has nobody to report to.
        ssize_t w = ::write(fd, s, n);
        if (w <= 0) return;
        s += w;
        n -= static_cast<std::size_t>(w);
    }
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV (invalid memory access)";
        case SIGBUS: return "SIGBUS (bus error)";
        case SIGFPE: return "SIGFPE (arithmetic error)";
        case SIGILL: return "SIGILL (illegal instruction)";
        case SIGABRT: return "SIGABRT (aborted)";
        default: return "a fatal signal";
    }
}

void onFatalSignal(int sig) {
    // The file is created only here, so a run that does not crash leaves no report.
    const int fd = ::open(reportPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0) {
        put(fd, product().displayName);
        put(fd, " crash report\nsignal: ");
        put(fd, signalName(sig));
        put(fd, "\nbacktrace:\n");
        void* frames[64];
        const int n = ::backtrace(frames, 64);
        ::backtrace_symbols_fd(frames, n, fd);
        ::close(fd);
    }
    // End as the signal would have ended the process.
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

DependencyStatus CrashReporter::checkDependencies() {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // The error of create_directories is passed over because this probe settles the matter: it
    // fails if the folder is absent as well as if it is read-only. The inner block closes the file
    // before it is removed.
    const fs::path probe = fs::path(folder_) / ".writable";
    {
        std::ofstream f(probe);
        if (!f || !(f << "ok")) return {false, "the crash folder " + folder_ + " is not writable"};
    }
    fs::remove(probe, ec);
    return {true, "Available"};
}

void CrashReporter::createDefaultInstance() {
    std::error_code ec;
    std::vector<fs::path> fresh;
    // The paths are collected before anything is renamed, so the iteration does not run over a
    // folder that is changing.
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".new") fresh.push_back(it->path());
    std::sort(fresh.begin(), fresh.end());
    for (const fs::path& p : fresh) {
        fs::path told = p;
        told.replace_extension(".txt");
        fs::rename(p, told, ec);
        // A report that could not be renamed is announced under its old name and, still ending in
        // ".new", again at the next start.
        if (ec) told = p;
        announced_.push_back(told.filename().string());
        log_.info("The game stopped after a crash last time; its report is " + told.string());
    }
    // Only the latest reports are kept; their names sort by time.
    std::vector<fs::path> reports;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().filename().string().rfind("crash-", 0) == 0) reports.push_back(it->path());
    std::sort(reports.begin(), reports.end());
    // With 12 reports i takes 0 and 1, which removes the two oldest. The addition stands on the
    // left because size() - kKeptReports would wrap around for fewer than 10.
    for (std::size_t i = 0; i + kKeptReports < reports.size(); ++i) fs::remove(reports[i], ec);

    if (!installHandlers) return;
    const auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const std::string path =
        (fs::path(folder_) / ("crash-" + std::to_string(stamp) + "-" + std::to_string(::getpid()) + ".new")).string();
    // The terminating zero is copied too, so the longest path that fits has 4095 characters.
    if (path.size() >= sizeof reportPath) {
        log_.error("crash reports: the crash folder's path is too long; crashes are not reported");
        return;
    }
    std::memcpy(reportPath, path.c_str(), path.size() + 1);

    // The first backtrace loads its unwinder; do that now, not inside a handler.
    void* warm[2];
    ::backtrace(warm, 2);
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    struct sigaction sa {};
    sa.sa_handler = onFatalSignal;
    // SA_ONSTACK puts the handler on altStack. SA_RESETHAND restores the default action on entry,
    // so a repeat of the signal does not start the handler again.
    sa.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    // Comes last: from here on a signal may run the handler, which needs the path and the stack to
    // be ready.
    for (int sig : kFatal) ::sigaction(sig, &sa, nullptr);
}

}  // namespace platform
