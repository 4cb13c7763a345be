#pragma once

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

namespace platform {

// Serves the pages and files of the app's own scheme (LocalPages) to web views; nothing under
// it comes from the network.
class LocalPageSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    // Registers the scheme with the engine: before the first view is made.
    static void registerScheme();
    // Installs the handler on `profile` once.
    static void installOn(QWebEngineProfile* profile);

    void requestStarted(QWebEngineUrlRequestJob* job) override;
};

}  // namespace platform
