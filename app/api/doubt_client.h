#pragma once

#include <memory>

#include <QString>
#include <qcoro/qcorotask.h>

#include "app/api/api_environment.h"
#include "app/api/http_answer.h"
#include "app/api/text_map.h"

class QNetworkAccessManager;

namespace app {

// The client of the photo-doubt answer service: form posts with the service's own two headers,
// none of the API's headers or signing, and no session rule.
class DoubtClient {
public:
    explicit DoubtClient(std::shared_ptr<const ApiEnvironment> environment);
    ~DoubtClient();

    // {"x-auth-token": the service token, "package_name": the package identifier}.
    TextMap getHeaders() const;
    // POST of `fields` as a multipart form to the current API base + `path`. The base is read
    // for every request, so a linked course's switch and its restore both reach it. An answer
    // outside 200 to 299 fails with HttpClientError.
    QCoro::Task<HttpAnswer> request(QString path, TextMap fields);

private:
    std::shared_ptr<const ApiEnvironment> m_env;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

}  // namespace app
