#pragma once

namespace platform {

// SIGTERM and SIGINT end the program through the application's normal quit, so the writes made
// at quit (the store, the realtime database's presence, the link socket) still happen. The
// handler only writes a byte to a pipe that the event loop watches: nothing else is safe in a
// signal handler.
class QuitSignals {
public:
    QuitSignals() = delete;

    // Once the application exists; later calls only put the handlers back.
    static void install();
    // Puts the handlers back when install() was called: the browser engine sets its own when it
    // starts, under which the program no longer ends on SIGTERM.
    static void reinstall();
    static bool installed();
};

}  // namespace platform
