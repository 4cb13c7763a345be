#pragma once

#include <variant>

#include <QString>
#include <QUrl>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;
struct SignInData;

struct AuthenticateWebinarId {
    QString streamId;
    bool operator==(const AuthenticateWebinarId&) const = default;
};
using WebinarEvent = std::variant<AuthenticateWebinarId>;

struct WebinarInitial {
    bool operator==(const WebinarInitial&) const = default;
};
struct AuthenticatingWebinarId {
    bool operator==(const AuthenticatingWebinarId&) const = default;
};
struct JoinWebinar {
    QUrl link;  // the webinar player's page for this student; carries the API token, never logged
    bool operator==(const JoinWebinar&) const = default;
};
struct WebinarError {
    bool operator==(const WebinarError&) const = default;
};
using WebinarState = std::variant<WebinarInitial, AuthenticatingWebinarId, JoinWebinar, WebinarError>;

// Checks a webinar stream with the server and builds the student's webinar player link. At the
// app root.
class WebinarBloc : public platform::Bloc<WebinarEvent, WebinarState> {
public:
    explicit WebinarBloc(NetworkHelper& network);

    // `base` + "/webinar-player" with the stream id, the user's API token, full name and id as
    // query values, each percent-encoded.
    static QUrl webinarPlayerLink(const QString& base, const QString& streamId, const SignInData& user);

private:
    NetworkHelper& m_network;
};

struct LoadZoom {
    bool operator==(const LoadZoom&) const = default;
};
using ZoomEvent = std::variant<LoadZoom>;

struct ZoomInitial {
    bool operator==(const ZoomInitial&) const = default;
};
struct ZoomLoading {
    bool operator==(const ZoomLoading&) const = default;
};
struct ZoomError {
    QString message;
    bool operator==(const ZoomError&) const = default;
};
using ZoomState = std::variant<ZoomInitial, ZoomLoading, ZoomError>;

// The meeting-room machine at the app root: this build loads nothing and always ends in an error.
class ZoomBloc : public platform::Bloc<ZoomEvent, ZoomState> {
public:
    static constexpr const char* kUnavailable = "Meetings cannot be loaded here";

    explicit ZoomBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

// The meeting page of a meeting class: `base` with "meetingNumber", "password" and "userName"
// (without outer blanks) as query values, each percent-encoded.
QUrl meetingPageLink(const QString& base, const QString& meetingNumber, const QString& password,
                     const QString& userName);

}  // namespace app
