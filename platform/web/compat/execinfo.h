/* The web has no stack walk to give a crash report: it gets none. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

static inline int backtrace(void** frames, int size) {
    (void)frames;
    (void)size;
    return 0;
}
static inline void backtrace_symbols_fd(void* const* frames, int size, int fd) {
    (void)frames;
    (void)size;
    (void)fd;
}

#ifdef __cplusplus
}
#endif
