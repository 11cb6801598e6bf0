/*
 * Holds the program-wide quit request in one atomic flag, set, read and cleared by these three
 * functions.
 */
#include "foundation/quit_request.h"

#include <atomic>

namespace vantorex {

namespace {

std::atomic<bool> g_quit_requested{false};

}  // namespace

void Note_Quit_Request() { g_quit_requested.store(true); }

bool Quit_Requested() { return g_quit_requested.load(); }

void Clear_Quit_Request() { g_quit_requested.store(false); }

}  // namespace vantorex
