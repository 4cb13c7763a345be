#include "platform/bloc/detached_tasks.h"

namespace platform {

namespace {
// Detached coroutines run on the UI thread only.
int g_running = 0;
}  // namespace

int DetachedTasks::running() { return g_running; }

DetachedTasks::Running::Running() { ++g_running; }

DetachedTasks::Running::~Running() { --g_running; }

}  // namespace platform
