#include "platform/prefs/preferences_store.h"
#include "platform/prefs/secret_vault.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using platform::PreferencesStore;

namespace {

// A vault in memory that can refuse its writes or lose its contents, as a keyring that is locked
// or gone does.
class MemoryVault : public platform::SecretVault {
public:
    std::optional<QString> read(const QString& key) override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    bool write(const QString& key, const QString& value) override {
        if (refuses) return false;
        values[key] = value;
        return true;
    }
    bool remove(const QString& key) override {
        values.erase(key);
        return true;
    }
    std::map<QString, QString> values;
    bool refuses = false;
};

const QString kToken = QStringLiteral("tok+en/42=secret-of-the-session");

class SecretVaultStoreTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("prefs.sqlite"); }
    std::unique_ptr<PreferencesStore> open(const std::shared_ptr<MemoryVault>& withVault) {
        auto store = std::move(PreferencesStore::open(path()).store);
        if (withVault) store->keepSecretsIn(withVault, {"AUTHORIZATION", "USER_DATA"});
        return store;
    }
    // Whether the token's bytes are anywhere in the store's files (its journal too).
    bool fileHoldsToken() const {
        for (const QString& suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(path() + suffix);
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(kToken.toUtf8())) return true;
        }
        return false;
    }
    QTemporaryDir m_dir;
    std::shared_ptr<MemoryVault> vault = std::make_shared<MemoryVault>();
};

// The token goes to the vault and the file keeps a row that says so; the next run reads it back
// from the vault, and a run without the vault (or with one that lost it) reads it as absent.
TEST_F(SecretVaultStoreTest, TheTokenIsKeptInTheVaultAndOnlyAReferenceInTheFile) {
    {
        auto store = open(vault);
        ASSERT_TRUE(store->setAll({{"AUTHORIZATION", kToken},
                                   {"USER_DATA", QStringLiteral("{\"token\":\"") + kToken + "\"}"},
                                   {"USER_NAME", QStringLiteral("Asha")}}));
        EXPECT_EQ(store->getString("AUTHORIZATION"), kToken);
        EXPECT_FALSE(fileHoldsToken());
        EXPECT_EQ(vault->values.size(), 2u);
    }
    EXPECT_EQ(open(vault)->getString("AUTHORIZATION"), kToken);
    EXPECT_FALSE(open(nullptr)->contains("AUTHORIZATION")) << "a reference read as a value";
    EXPECT_EQ(open(nullptr)->getString("USER_NAME"), QStringLiteral("Asha"));
    EXPECT_FALSE(open(std::make_shared<MemoryVault>())->contains("USER_DATA"));
    EXPECT_EQ(open(vault)->getString("AUTHORIZATION"), kToken) << "the reference outlives a run without it";
}

// A token an earlier run kept in the file moves to the vault, leaving no copy in the file or its
// journal; a vault that refuses leaves it where it is, readable.
TEST_F(SecretVaultStoreTest, ATokenInTheFileMovesToTheVaultUnlessTheVaultRefuses) {
    ASSERT_TRUE(open(nullptr)->setString("AUTHORIZATION", kToken));
    ASSERT_TRUE(fileHoldsToken());
    vault->refuses = true;
    EXPECT_EQ(open(vault)->getString("AUTHORIZATION"), kToken);
    EXPECT_TRUE(vault->values.empty());
    vault->refuses = false;
    EXPECT_EQ(open(vault)->getString("AUTHORIZATION"), kToken);
    EXPECT_EQ(vault->values.size(), 1u);
    EXPECT_FALSE(fileHoldsToken());

    // Refused later, the new token is kept in the file and the vault's old one goes.
    auto store = open(vault);
    vault->refuses = true;
    ASSERT_TRUE(store->setString("AUTHORIZATION", QStringLiteral("new-token")));
    EXPECT_TRUE(vault->values.empty());
    EXPECT_EQ(open(nullptr)->getString("AUTHORIZATION"), QStringLiteral("new-token"));
}

// Signing out clears the store but what it keeps (replaceAll), or removes the key: the vault's
// copy goes with it.
TEST_F(SecretVaultStoreTest, ClearingOrRemovingTheTokenRemovesItFromTheVault) {
    for (const bool clearAll : {true, false}) {
        SCOPED_TRACE(clearAll ? "cleared" : "removed");
        auto store = open(vault);
        ASSERT_TRUE(store->setAll({{"AUTHORIZATION", kToken}, {"KEPT", QStringLiteral("notes")}}));
        ASSERT_EQ(vault->values.size(), 1u);
        ASSERT_TRUE(clearAll ? store->replaceAll({{"KEPT", QStringLiteral("notes")}})
                             : store->remove("AUTHORIZATION"));
        EXPECT_TRUE(vault->values.empty());
        EXPECT_FALSE(store->contains("AUTHORIZATION"));
        EXPECT_FALSE(open(vault)->contains("AUTHORIZATION"));
        EXPECT_EQ(open(vault)->getString("KEPT"), QStringLiteral("notes"));
    }
}

}  // namespace
