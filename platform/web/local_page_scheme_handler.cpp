/*
 * Answers requests for the app's own scheme with what LocalPages reads, or with a not-found
 * failure. The scheme is registered once per process, and a handler is then installed on each
 * profile that needs it.
 */
#include "platform/web/local_page_scheme_handler.h"

#include <QBuffer>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

#include "platform/embedder/local_pages.h"

namespace platform {

void LocalPageSchemeHandler::registerScheme() {
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(LocalPages::kScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // A secure origin of its own: its pages may not reach local files or other schemes.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    (void)registered;
}

void LocalPageSchemeHandler::installOn(QWebEngineProfile* profile) {
    // Several views can share one profile, so a later call finds the handler in place.
    if (profile->urlSchemeHandler(LocalPages::kScheme)) return;
    profile->installUrlSchemeHandler(LocalPages::kScheme, new LocalPageSchemeHandler(profile));
}

void LocalPageSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
    const auto reply = LocalPages::read(job->requestUrl());
    if (!reply) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine reads the body after this function has returned, so the buffer belongs to the
    // job.
    auto* body = new QBuffer(job);
    body->setData(reply->body);
    body->open(QIODevice::ReadOnly);
    job->reply(reply->mimeType, body);
}

}  // namespace platform
