#pragma once

#include "platform/prefs/secret_vault.h"

#include <QString>
#include <chrono>
#include <optional>

namespace platform {

// The desktop's keyring, a Secret Service on the session bus, through QtKeychain: secrets of one
// service by key. Each call waits for the keyring's answer on a local event loop, up to `wait`: a
// locked keyring asks the student to unlock it, which takes a while, and in a session without
// anyone to answer it never does (the value then stays where it was, or reads as absent).
class SecretKeyring : public SecretVault {
public:
    explicit SecretKeyring(QString service, std::chrono::milliseconds wait = std::chrono::seconds(30));

    // Whether the session bus has a Secret Service running now; none is started for the asking.
    static bool isAvailable();

    std::optional<QString> read(const QString& key) override;
    bool write(const QString& key, const QString& value) override;
    bool remove(const QString& key) override;

private:
    QString m_service;
    std::chrono::milliseconds m_wait;
};

}  // namespace platform
