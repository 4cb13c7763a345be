#pragma once

#include <QString>
#include <optional>

namespace platform {

// Where a preferences store keeps the values its file must not hold (the session token): the
// desktop's keyring. Keys are the vault's own; calls answer before they return.
class SecretVault {
public:
    virtual ~SecretVault() = default;
    // None when the key is absent or the vault cannot be read now.
    virtual std::optional<QString> read(const QString& key) = 0;
    // Whether the value is kept.
    virtual bool write(const QString& key, const QString& value) = 0;
    // Whether the key is gone (an absent one counts).
    virtual bool remove(const QString& key) = 0;
};

}  // namespace platform
