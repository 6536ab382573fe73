/*
 * Turns SIGTERM and SIGINT into a flag that requested() polls; the handler only sets it, as little
 * else is allowed inside one.
 */
#include "platform/backend/stop_signal.h"

#include <csignal>

#ifndef _WIN32
#include <signal.h>
#endif

namespace pf::stop_signal {

namespace {
volatile std::sig_atomic_t g_requested = 0;

extern "C" void onStop(int) { g_requested = 1; }
}  // namespace

void install() {
#ifndef _WIN32
    struct sigaction sa {};
    sa.sa_handler = onStop;
    sigemptyset(&sa.sa_mask);
    // System calls that can be restarted resume after the signal instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
#else
    std::signal(SIGTERM, onStop);
    std::signal(SIGINT, onStop);
#endif
}

bool requested() { return g_requested != 0; }

}  // namespace pf::stop_signal
