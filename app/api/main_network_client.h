#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

#include "app/api/api_environment.h"
#include "app/api/http_answer.h"
#include "app/api/request_type.h"

class QNetworkAccessManager;

namespace app {

// Name-value texts in insertion order; set() replaces a name in place or appends it.
struct TextMap {
    std::vector<std::pair<QString, QString>> entries;

    TextMap() = default;
    TextMap(std::initializer_list<std::pair<QString, QString>> list) : entries(list) {}
    void set(const QString& name, const QString& value);
    void remove(const QString& name);
    bool contains(const QString& name) const;
    std::optional<QString> value(const QString& name) const;
    bool operator==(const TextMap&) const = default;
};

// The HTTP client's own failure: no answer (answer absent), or one outside 200 to 299.
struct HttpClientError : std::exception {
    std::optional<HttpAnswer> answer;
    QString errorText;
    const char* what() const noexcept override { return "HTTP request failed"; }
};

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
    explicit MainNetworkClient(std::shared_ptr<const ApiEnvironment> environment);
    ~MainNetworkClient();

    // The process's client over the app's own values, made at first use.
    static MainNetworkClient& shared();
    // Set by the root component; called once for every 401 answer from an API host.
    static std::function<void()> onSessionExpired;

    QCoro::Task<HttpAnswer> request(RequestType mode, QString path, RequestOptions options = {});
    QCoro::Task<HttpAnswer> requestWithResponse(RequestType mode, QString path, RequestOptions options = {});

    TextMap getHeaders(bool skipHeaders) const;
    // The bases whose hosts get the API headers and the 401 rule.
    bool isApiHost(const QUrl& url) const;

    const ApiEnvironment& environment() const { return *env_; }

private:
    struct Composed {
        RequestType mode;
        QUrl url;
        TextMap headers;
        nlohmann::ordered_json body;
        bool jsonBody = false;
        bool multipartBody = false;
    };
    QCoro::Task<HttpAnswer> send(Composed composed);
    void _handleUnauthorized() const;

    std::shared_ptr<const ApiEnvironment> env_;
    QNetworkAccessManager* manager_;
};

}  // namespace app
