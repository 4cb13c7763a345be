#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "app/api/security.h"

namespace app {

// What the client reads afresh for every request: the bases, the session and review values and
// the signing keys. The app's own reads the flavor, the settings and LocalRepo; tests give theirs.
class ApiEnvironment {
public:
    struct ReviewCreds {
        QString authorization;
        QString userId;
    };

    virtual ~ApiEnvironment() = default;

    virtual QString baseUrl() const = 0;
    virtual QString baseUrlAlias() const = 0;
    virtual QString currentLinkedCourseId() const = 0;
    virtual QString testPassApiBase() const = 0;
    virtual QString authKey() const = 0;
    virtual std::int64_t appVersionCode() const = 0;
    virtual QString storedAuth() const = 0;
    virtual QString storedUserId() const = 0;
    virtual bool inReviewMode() const = 0;
    // The review account's pair; absent until it has signed in (both values non-empty).
    virtual std::optional<ReviewCreds> reviewCreds() const = 0;
    // Keeps the pair the review account's sign-in returned, for the rest of the process.
    virtual void storeReviewCreds(const ReviewCreds& creds) const = 0;
    // The review account's sign-in form: "email", "password", "devicetoken", "mydeviceid".
    virtual std::vector<std::pair<QString, QString>> reviewLoginFields() const = 0;
    // The photo-doubt service's bearer token and package identifier.
    virtual QString doubtServiceToken() const = 0;
    virtual QString doubtServicePackageId() const = 0;
    // Whether the flavor uses the app-settings document at all.
    virtual bool appSettingsEnabled() const { return true; }
    virtual const Security::Keys& signingKeys() const = 0;
    // Milliseconds since the epoch.
    virtual std::int64_t nowMs() const = 0;
    // A whole answer must arrive within this, else the request fails as if none came.
    virtual int transferTimeoutMs() const { return 30000; }
    // The largest answer a request takes in memory; a longer one fails as if none came. The API
    // sends records and documents of a few hundred kilobytes at most.
    virtual std::int64_t maxAnswerBytes() const { return 8 * 1024 * 1024; }
};

// The process's values: FlavorConfig, AppSettings and LocalRepo.
class AppApiEnvironment : public ApiEnvironment {
public:
    QString baseUrl() const override;
    QString baseUrlAlias() const override;
    QString currentLinkedCourseId() const override;
    QString testPassApiBase() const override;
    QString authKey() const override;
    std::int64_t appVersionCode() const override;
    QString storedAuth() const override;
    QString storedUserId() const override;
    bool inReviewMode() const override;
    std::optional<ReviewCreds> reviewCreds() const override;
    void storeReviewCreds(const ReviewCreds& creds) const override;
    std::vector<std::pair<QString, QString>> reviewLoginFields() const override;
    bool appSettingsEnabled() const override;
    QString doubtServiceToken() const override;
    QString doubtServicePackageId() const override;
    const Security::Keys& signingKeys() const override;
    std::int64_t nowMs() const override;
    int transferTimeoutMs() const override;
};

}  // namespace app
