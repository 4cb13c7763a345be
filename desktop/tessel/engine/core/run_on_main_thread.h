#pragma once

#include <functional>

class QObject;

namespace tessel {

// The caller runs on the application's thread (false when there is no application).
bool isMainThread();

// Runs `block` on the main thread: at once when called there, otherwise later through the main
// event loop, without waiting. With a `context`, a call that arrives after the context was
// destroyed is dropped (the engine's workers hold their targets weakly this way).
void runOnMainThread(std::function<void()> block);
void runOnMainThread(const QObject* context, std::function<void()> block);
// Runs `block` later on the main thread, also when called there (an answer that must not re-enter
// its caller); at once when there is no application.
void runLaterOnMainThread(std::function<void()> block);

}  // namespace tessel
