/*
 * Checks a webinar stream with the server and, once it is accepted, turns the stream id and the
 * stored user into a player page link. WebinarBloc emits progress, link or failure as states,
 * while ZoomBloc goes to its error without a request. Both link builders hand their name and value
 * pairs to withQuery, which does the joining and encoding.
 */
#include "app/blocs/live/webinar_bloc.h"

#include <QUrlQuery>

#include "app/api/api_end_points.h"
#include "app/api/network_helper.h"
#include "app/flavors/app_settings.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"

namespace app {
namespace webinar_bloc {

// Every value fully encoded: a "+" or "&" in a token or a name must arrive as itself.
QString encoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// Slashes at the end of the base are cut, so "host/" and "host" with "/webinar-player" both give
// "host/webinar-player". With an empty path the base stands alone, without its last slash.
QUrl withQuery(const QString& base, const QString& path,
               const std::vector<std::pair<QString, QString>>& items) {
    QString root = base;
    while (root.endsWith(u'/')) root.chop(1);
    QUrl url(root + path);
    QUrlQuery query;
    for (const auto& [name, value] : items) query.addQueryItem(name, encoded(value));
    // The values are already encoded here: "a+b" has become "a%2Bb". Strict mode takes the text as
    // it is, where the tolerant default may repair stray percent signs.
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

}  // namespace webinar_bloc

QUrl WebinarBloc::webinarPlayerLink(const QString& base, const QString& streamId, const SignInData& user) {
    return webinar_bloc::withQuery(base, u"/webinar-player"_qs,
                                   {{u"webinarId"_qs, streamId},
                                    {u"token"_qs, QString::fromStdString(user.token)},
                                    {u"name"_qs, QString::fromStdString(user.name)},
                                    {u"userId"_qs, QString::fromStdString(user.userid)}});
}

QUrl meetingPageLink(const QString& base, const QString& meetingNumber, const QString& password,
                     const QString& userName) {
    return webinar_bloc::withQuery(base, QString(),
                                   {{u"meetingNumber"_qs, meetingNumber},
                                    {u"password"_qs, password},
                                    {u"userName"_qs, userName.trimmed()}});
}

WebinarBloc::WebinarBloc(NetworkHelper& network) : Bloc(WebinarInitial{}), m_network(network) {
    on<AuthenticateWebinarId>([this](const AuthenticateWebinarId& event, Emit emit) -> QCoro::Task<> {
        emit(AuthenticatingWebinarId{});
        try {
            // Any answer but 200 fails the request.
            const NetworkHelper::Params body{{"meeting_id", ""}, {"stream_id", event.streamId.toStdString()}};
            co_await m_network.exchange(ApiEndPoints::authenticateWebinarId, body);
            // Read only after the server has accepted the stream, so a refusal ends before the
            // token is put in a link.
            const std::optional<SignInData> user = LocalRepo::getUserData();
            if (!user) throw std::runtime_error("no signed-in user");
            emit(JoinWebinar{
                webinarPlayerLink(AppSettings::current().webinarPlayerBase, event.streamId, *user)});
        } catch (...) {
            // The server's refusal and a missing session end the same way.
            emit(WebinarError{});
        }
    });
}

ZoomBloc::ZoomBloc(NetworkHelper& network) : Bloc(ZoomInitial{}), m_network(network) {
    // Runs without a wait: both states go out within the same call.
    on<LoadZoom>([](const LoadZoom&, Emit emit) {
        emit(ZoomLoading{});
        emit(ZoomError{QString::fromUtf8(kUnavailable)});
    });
}

}  // namespace app
