#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace tessel {

// The system's HTTP proxy as "http://host:port" for `url`, none when no proxy is configured.
std::optional<QString> systemHttpProxy(const QUrl& url);

// Hands the system's HTTP proxy to FFmpeg's network layer for one input: sets the input option
// "http_proxy" unless the option set already has one. Nothing happens when the process-wide
// setting to use the system proxy is off, or for an input other than HTTP(S). The process environment is
// never changed: other threads read it while a source opens.
void setHttpProxy(QVariantMap& formatContextOptions, const QUrl& url);

}  // namespace tessel
