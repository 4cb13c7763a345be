#pragma once

#include <QString>
#include <memory>

namespace tessel {
class TSOptions;
}

namespace tessel_bridge {

// The process-wide engine settings every bridge view sets again when it is made: the demuxing
// engine both times, the program's log level, accurate seeks, no background play.
void applyBridgeEngineSettings();

// A new option set for one resource of a bridge view, made after `applyBridgeEngineSettings` (a
// new set copies some process-wide values). A stream may only use network protocols; a local file
// adds "file", so that a link from a server or a playlist inside it never reads this machine's files.
std::shared_ptr<tessel::TSOptions> makeBridgeOptions(const QString& referer, bool isLocalFile);

}  // namespace tessel_bridge
