#pragma once
// SIGINT and SIGTERM ask the game to quit as closing its window does: the
// frame in progress ends, the store is committed, the process exits. The
// handler only sets a flag; the game thread looks at it between frames.

namespace app {

void installStopHandlers();
// The signal that asked to stop, or 0.
int stopRequested();
// For tests: as if that signal had arrived (0 clears it).
void requestStop(int signal);
const char* signalName(int signal);

}  // namespace app
