#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

namespace sandbox {

class SandboxServer;

// The identity service's token REST API on loopback: "v1/accounts:signInWithCustomToken"
// exchanges a custom token it was told to accept for an ID token and a refresh token, and
// "v1/token" (grant_type=refresh_token) exchanges a refresh token for a new pair. ID tokens are
// JWT-shaped (unsigned) and carry "user_id", "sub" and "exp".
class IdentityEndpoint {
public:
    enum class TokenState { Valid, Expired, Unknown };

    explicit IdentityEndpoint(std::string apiKey = "sandbox-api-key");

    // Serves "<prefix>v1/..." ("identity/").
    void mountOn(SandboxServer& server, const std::string& prefix = "identity/");

    void acceptCustomToken(const std::string& customToken, const std::string& uid);
    void setTokenLifetime(std::chrono::seconds lifetime);
    // Every ID token issued so far stops being valid (refresh tokens stay good).
    void revokeIdTokens();

    TokenState check(const std::string& idToken) const;
    std::string uidOf(const std::string& idToken) const;
    int signIns() const;
    int refreshes() const;

private:
    struct Issued {
        std::string uid;
        std::chrono::system_clock::time_point expires;
    };
    std::string issue(const std::string& uid, std::string* refreshToken);

    mutable std::mutex m_mutex;
    std::string m_apiKey;
    std::map<std::string, std::string> m_customTokens;  // custom token -> uid
    std::map<std::string, Issued> m_idTokens;
    std::map<std::string, std::string> m_refreshTokens;  // refresh token -> uid
    std::chrono::seconds m_lifetime{3600};
    int m_serial = 0;
    int m_signIns = 0;
    int m_refreshes = 0;
};

}  // namespace sandbox
