// The web's C library declares sigaltstack but has none: there are no
// signals to take on another stack. Saying so lets the crash reporter go on.
#include <cerrno>
#include <csignal>

extern "C" int sigaltstack(const stack_t*, stack_t*) {
    errno = ENOSYS;
    return -1;
}
