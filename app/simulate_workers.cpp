/*
 * Spreads games over forked processes and gathers their lines by game index. The children draw
 * indexes from a counter in shared memory and write each finished game to their own pipe; the
 * parent polls the pipes, joins the pieces into lines and files them. Whatever is absent at the
 * end is played in the calling process, which is also the path for a single job.
 */
#include "app/simulate_parts.hpp"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/core/whole_number.hpp"

namespace app::simulation {

namespace {

// A pipe may take only part of the text per call, so the rest is offered again; an error ends the
// attempt silently.
void writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace

// A whole number from min to max, read as every other option of the game is.
bool wholeIn(std::string_view text, long long min, long long max, long long& out) {
    long long v = 0;
    if (!platform::parseWhole(text, v) || v < min || v > max) return false;
    out = v;
    return true;
}

int workerCount(const SimulateOptions& o, int games) {
    // Zero jobs means the online cores, or 1 when sysconf fails with -1. Eight cores and three
    // games give 3 workers; zero games still give 1.
    const int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));
    return std::max(1, std::min(jobs, games));
}

std::vector<std::string> onWorkers(int count, int jobs, const std::function<std::string(int)>& play) {
    std::vector<std::string> lines(static_cast<std::size_t>(count));
    std::vector<bool> have(static_cast<std::size_t>(count), false);
    // The workers take the next game from one shared counter, so a worker on
    // a busy core or with long games takes fewer; which worker plays a game
    // does not change its result, which goes back under its own index.
    void* shared = jobs > 1 ? ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE,
                                     MAP_SHARED | MAP_ANONYMOUS, -1, 0)
                            : MAP_FAILED;
    if (shared != MAP_FAILED) {
        static_assert(std::atomic<int>::is_always_lock_free, "shared between processes");
        auto* next = new (shared) std::atomic<int>(0);
        std::vector<int> fds;
        std::vector<pid_t> pids;
        // Text waiting in stdio buffers would be copied into each child and could come out twice.
        std::fflush(nullptr);
        for (int w = 0; w < jobs; ++w) {
            int p[2];
            if (::pipe(p) != 0) break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(p[0]);
                // fetch_add gives each index to one worker. The line is the index, a space and the
                // text, so `play` must return no newline.
                for (int i; (i = next->fetch_add(1)) < count;) writeAll(p[1], std::to_string(i) + ' ' + play(i) + '\n');
                ::close(p[1]);
                ::_exit(0);
            }
            ::close(p[1]);
            if (pid < 0) {
                ::close(p[0]);
                break;
            }
            // With the parent's copy of the write end closed, the pipe reports its end once the
            // worker exits.
            fds.push_back(p[0]);
            pids.push_back(pid);
        }
        std::vector<std::string> pending(fds.size());
        std::vector<pollfd> polls;
        for (int fd : fds) polls.push_back({fd, POLLIN, 0});
        std::size_t open = fds.size();
        char buf[65536];
        while (open > 0) {
            if (::poll(polls.data(), polls.size(), -1) < 0) break;
            for (std::size_t k = 0; k < polls.size(); ++k) {
                if (polls[k].fd < 0 || !(polls[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t n = ::read(polls[k].fd, buf, sizeof buf);
                if (n <= 0) {
                    ::close(polls[k].fd);
                    // poll skips negative descriptors, so a finished pipe keeps its place and
                    // `pending` still matches by position.
                    polls[k].fd = -1;
                    --open;
                    continue;
                }
                pending[k].append(buf, static_cast<std::size_t>(n));
                std::size_t nl;
                // A read can stop mid-line: "4 ab" followed by "c\n5 x" gives the line "4 abc" and
                // leaves "5 x" waiting.
                while ((nl = pending[k].find('\n')) != std::string::npos) {
                    const std::string line = pending[k].substr(0, nl);
                    pending[k].erase(0, nl + 1);
                    long long i = -1;
                    const std::size_t space = line.find(' ');
                    if (space == std::string::npos || !wholeIn(std::string_view(line).substr(0, space), 0, count - 1, i)) continue;
                    lines[static_cast<std::size_t>(i)] = line.substr(space + 1);
                    have[static_cast<std::size_t>(i)] = true;
                }
            }
        }
        for (pid_t pid : pids) ::waitpid(pid, nullptr, 0);
        ::munmap(shared, sizeof(std::atomic<int>));
    }
    for (int i = 0; i < count; ++i)
        if (!have[static_cast<std::size_t>(i)]) lines[static_cast<std::size_t>(i)] = play(i);
    return lines;
}

}  // namespace app::simulation
