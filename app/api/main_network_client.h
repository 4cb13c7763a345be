#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/api/api_environment.h"
#include "app/api/http_answer.h"
#include "app/api/http_client_error.h"
#include "app/api/request_type.h"
#include "app/api/text_map.h"

class QNetworkAccessManager;

namespace app {

// The named arguments of one request.
struct RequestOptions {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    TextMap queries;
    TextMap extraHeaders;
    std::optional<QString> newBaseUrl;
    bool skipHeaders = false;
    bool disableAuthorization = false;
};

// Every call to the API goes through here: fixed headers with the signed time stamp, the five
// modes, and the 401 rule that ends the session.
class MainNetworkClient {
public:
    using ReviewSignIn = std::function<QCoro::Task<ApiEnvironment::ReviewCreds>()>;

    explicit MainNetworkClient(std::shared_ptr<const ApiEnvironment> environment);
    ~MainNetworkClient();

    // The process's client over the app's own values, made at first use.
    static MainNetworkClient& shared();
    // Called once for every 401 answer from an API host; the root component sets it.
    void setSessionExpired(std::function<void()> handler) { m_sessionExpired = std::move(handler); }
    bool hasSessionExpired() const { return static_cast<bool>(m_sessionExpired); }

    // Signs the review account in when review mode needs its pair and none is kept yet; the
    // operations layer installs it (the sign-in is one of its operations).
    void setReviewSignIn(ReviewSignIn signIn) { m_reviewSignIn = std::move(signIn); }
    bool hasReviewSignIn() const { return static_cast<bool>(m_reviewSignIn); }

    QCoro::Task<HttpAnswer> request(RequestType mode, QString path, RequestOptions options = {});
    QCoro::Task<HttpAnswer> requestWithResponse(RequestType mode, QString path, RequestOptions options = {});

    // The seven headers in order, with the review account's pair laid over the user's own in
    // review mode (unless skipped). Fails with "Some error occured" when that sign-in fails.
    QCoro::Task<TextMap> getHeaders(bool skipHeaders);
    // The review account's pair, signing it in at its first use.
    QCoro::Task<ApiEnvironment::ReviewCreds> getReviewCreds();
    // The bases whose hosts get the API headers and the 401 rule.
    bool isApiHost(const QUrl& url) const;

    const ApiEnvironment& environment() const { return *m_env; }
    QNetworkAccessManager& manager() { return *m_manager; }

private:
    struct Composed {
        RequestType mode;
        QUrl url;
        TextMap headers;
        nlohmann::ordered_json body;
        bool jsonBody = false;
        bool multipartBody = false;
        bool apiHost = false;  // the address is one of our API's: the headers go with it
    };
    QCoro::Task<HttpAnswer> send(Composed composed);
    void _handleUnauthorized() const;

    std::shared_ptr<const ApiEnvironment> m_env;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    ReviewSignIn m_reviewSignIn;
    std::function<void()> m_sessionExpired;
};

}  // namespace app
