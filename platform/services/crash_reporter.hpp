#pragma once
// The desktop's app services: crash reporting into a folder of its own.
//
// - checkDependencies: the crash folder exists (it is made) and is writable.
// - createDefaultInstance: reports left by an earlier crash are announced in
//   the log, once each (a report not yet announced ends in ".new"; it is
//   renamed to ".txt" as it is announced), and a fatal signal (SIGSEGV,
//   SIGBUS, SIGFPE, SIGILL, SIGABRT) from then on writes a report with the
//   signal and a backtrace before the process ends as it would have.

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/service_clients.hpp"

namespace platform {

class CrashReporter : public CrashReportingClient {
public:
    CrashReporter(Log& log, std::string folder) : log_(log), folder_(std::move(folder)) {}
    static constexpr std::size_t kKeptReports = 10;  // older reports are removed at start-up
    DependencyStatus checkDependencies() override;
    void createDefaultInstance() override;

    // False: earlier reports are still announced, but no handler goes in
    // (tests that run the game in their own process).
    bool installHandlers = true;
    // Reports announced by createDefaultInstance, as file names.
    const std::vector<std::string>& announced() const { return announced_; }

private:
    Log& log_;
    std::string folder_;
    std::vector<std::string> announced_;
};

}  // namespace platform
