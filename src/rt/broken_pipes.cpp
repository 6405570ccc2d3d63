/*
 * Ignores SIGPIPE process-wide, so a write to a closed pipe or socket returns an error instead of
 * ending the process.
 */
#include "rt/broken_pipes.hpp"

#include <signal.h>

namespace rt {

void ignoreBrokenPipes() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace rt
