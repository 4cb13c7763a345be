#pragma once

#include <functional>

class QObject;

namespace tessel {

// Runs `block` on the main thread: at once when called there, otherwise later through the main
// event loop, without waiting. With a `context`, a call that arrives after the context was
// destroyed is dropped (the engine's workers hold their targets weakly this way).
void runOnMainThread(std::function<void()> block);
void runOnMainThread(const QObject* context, std::function<void()> block);

}  // namespace tessel
