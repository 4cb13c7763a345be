/*
 * Sorts failures reported by Qt, a web view or a thrown exception into three kinds and gives each
 * kind a fixed sentence. The two request exceptions bring their own kind; another exception counts
 * as a server fault, though its text is kept when it is already one of the plain sentences for a
 * missing connection or answer. The functions for the current exception rethrow it and hand it to
 * the others.
 */
#include "app/api/network_failure.h"

#include <QDebug>

#include "app/api/fetch_data_exception.h"
#include "app/api/http_client_error.h"

namespace app {

QString NetworkFailure::sentence(NetworkFailureKind kind) {
    switch (kind) {
        case NetworkFailureKind::noConnection:
            return QString::fromLatin1(kNoConnection);
        case NetworkFailureKind::noAnswer:
            return QString::fromLatin1(kNoAnswer);
        case NetworkFailureKind::serverFault:
            break;
    }
    return QString::fromLatin1(kServerFault);
}

NetworkFailureKind NetworkFailure::kindOf(QNetworkReply::NetworkError error) {
    switch (error) {
        // The machine reaches no network, or no name can be looked up.
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyConnectionRefusedError:
            return NetworkFailureKind::noConnection;
        // A server was asked and gave no (whole) answer.
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::TimeoutError:
        // Also what a reply aborted for its size reports, so an answer past the limit reads as not
        // answered.
        case QNetworkReply::OperationCanceledError:
        case QNetworkReply::ProxyTimeoutError:
        case QNetworkReply::SslHandshakeFailedError:
            return NetworkFailureKind::noAnswer;
        default:
            return NetworkFailureKind::serverFault;
    }
}

NetworkFailureKind NetworkFailure::kindOfBrowserError(int networkError) {
    switch (networkError) {
        case 0:
            return NetworkFailureKind::serverFault;
        case -21:   // the network changed
        case -105:  // the name was not resolved
        case -106:  // the machine is not connected
        case -137:  // name resolution failed
        case -109:  // the address is unreachable
            return NetworkFailureKind::noConnection;
        default:
            return NetworkFailureKind::noAnswer;
    }
}

// An answer that came settles the matter: a 503 is a server fault whatever the stored kind says,
// and that kind counts only without an answer.
NetworkFailureKind NetworkFailure::kindOf(const std::exception& error) {
    if (const auto* client = dynamic_cast<const HttpClientError*>(&error))
        return client->answer ? NetworkFailureKind::serverFault : client->kind;
    if (const auto* fetch = dynamic_cast<const FetchDataException*>(&error)) return fetch->kind();
    return NetworkFailureKind::serverFault;
}

// A request exception gets its kind's sentence and not its own words: a FetchDataException holding
// a 429 gives the server fault sentence here, though its text() speaks of too many requests.
QString NetworkFailure::sentenceOf(const std::exception& error) {
    if (dynamic_cast<const HttpClientError*>(&error) || dynamic_cast<const FetchDataException*>(&error))
        return sentence(kindOf(error));
    const QString text = QString::fromUtf8(error.what());
    // Only an exact match passes, so a longer text that merely contains one of these sentences
    // becomes a server fault.
    for (const char* plain : {kNoConnection, kNoAnswer})
        if (text == QLatin1String(plain)) return text;
    return sentence(NetworkFailureKind::serverFault);
}

NetworkFailureKind NetworkFailure::currentKind() {
    try {
        // Rethrown so that the handlers below get the exception with its real type; with none
        // being handled, this calls std::terminate.
        throw;
    } catch (const std::exception& error) {
        return kindOf(error);
    } catch (...) {
        return NetworkFailureKind::serverFault;
    }
}

QString NetworkFailure::currentSentence() {
    try {
        throw;
    } catch (const std::exception& error) {
        qWarning().noquote() << "load failed:" << QString::fromUtf8(error.what());
        return sentenceOf(error);
    } catch (...) {
        qWarning() << "load failed with an unknown exception";
        return sentence(NetworkFailureKind::serverFault);
    }
}

}  // namespace app
