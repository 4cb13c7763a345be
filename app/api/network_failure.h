#pragma once

#include <QNetworkReply>
#include <QString>
#include <exception>

namespace app {

// What a failed load tells a student: one of three plain sentences, never the network's own
// text (that goes to the log).
enum class NetworkFailureKind { noConnection, noAnswer, serverFault };

class NetworkFailure {
public:
    NetworkFailure() = delete;

    static constexpr const char* kNoConnection = "No internet connection";
    static constexpr const char* kNoAnswer = "The server did not answer";
    static constexpr const char* kServerFault = "Something went wrong on our side";

    static QString sentence(NetworkFailureKind kind);
    // Qt's code of a reply that brought no answer.
    static NetworkFailureKind kindOf(QNetworkReply::NetworkError error);
    // A web view's failed page: the browser engine's network error code, 0 when not a network one.
    static NetworkFailureKind kindOfBrowserError(int networkError);
    // A request failure of this layer (no answer, or a failing answer), or anything else thrown.
    static NetworkFailureKind kindOf(const std::exception& error);
    // The kind of the exception being handled (inside a catch block).
    static NetworkFailureKind currentKind();
    // The sentence for a failure: by its kind, or its own text when that is already one of the
    // plain sentences (a fetch that said why); anything else is a fault on our side.
    static QString sentenceOf(const std::exception& error);
    // The sentence for the exception being handled (inside a catch block), for a state machine's
    // error state; the exception's own text goes to the log.
    static QString currentSentence();
};

}  // namespace app
