#pragma once

#include <QString>
#include <memory>

namespace app {
class FlavorConfig;
}
namespace platform {
class MemoryStore;
}
namespace sandbox {
class SandboxServer;
}

namespace testing_support {

// The app's process-wide owners as a fresh start has them, around every test of a program that
// links this file: before each test (ahead of its fixture) and again after it, so a test that
// forgets to put something back cannot leak it into the next one.
//
// Each test gets: the flavor record with this build's settings and its API base on an empty
// loopback sandbox (nothing reaches a real server), a fresh preferences store in a folder of its
// own, the cloud services over an in-memory database, no crash reporter, the deep-link service
// and the cloud session at their start, no global navigator, and every replaceable opener,
// factory, clock and log hook back at the app's default. Fixtures set what their tests need on top.
//
// The reset after a test comes once its fixture is gone and its detached work has settled, so a
// fixture still takes out, in its own TearDown, any hook that points into itself.
class AppTestEnvironment {
public:
    AppTestEnvironment() = delete;

    // The flavor record (created with this build's settings the first time).
    static app::FlavorConfig& flavor();
    // The sandbox the flavor's API base points at during the running test.
    static sandbox::SandboxServer& sandbox();
    // The in-memory store behind the cloud database of the running test.
    static std::shared_ptr<platform::MemoryStore> cloudStore();
    // A folder that lives as long as the running test, and the preferences store's file in it.
    static QString dir();
    static QString storePath();

    // What the environment does around each test; a test may call reset() to start over.
    static void reset();
    static void tearDown();
};

}  // namespace testing_support
