// sandbox --data DIR [--data DIR...] [--port N] [--port-file FILE] [--log FILE] [--settings FILE]
//         [--time-port-file FILE] [--require-auth]
//
// Serves a fixture folder on 127.0.0.1 until SIGINT or SIGTERM. The base URL is the first line
// on standard output; --port 0 (the default) picks a free port.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sandbox/payment_gateway.h"
#include "tools/sandbox/rtdb/identity_endpoint.h"
#include "tools/sandbox/rtdb/rtdb_endpoint.h"
#include "tools/sandbox/sandbox_server.h"
#include "tools/sandbox/sntp_responder.h"

namespace {

struct Options {
    std::vector<std::filesystem::path> data;  // later folders over earlier ones
    int port = 0;
    std::filesystem::path portFile;
    std::filesystem::path log;
    std::filesystem::path settings;      // the app's settings: its cipher key and IV
    std::filesystem::path timePortFile;  // set: a loopback time server runs, its port written here
    bool requireAuth = false;            // the realtime database answers signed-in users only
};

constexpr const char* kUsage =
    "usage: sandbox --data DIR [--data DIR...] [--port N] [--port-file FILE] [--log FILE]\n"
    "               [--settings FILE] [--time-port-file FILE] [--require-auth]\n";

std::optional<int> parsePort(const std::string& text) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int port = std::stoi(text);
    return port <= 65535 ? std::optional(port) : std::nullopt;
}

std::optional<Options> parseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--require-auth") {
            options.requireAuth = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "sandbox: " << flag << " needs a value\n";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (flag == "--data") {
            options.data.emplace_back(value);
        } else if (flag == "--port") {
            const auto port = parsePort(value);
            if (!port) {
                std::cerr << "sandbox: --port needs a number from 0 to 65535\n";
                return std::nullopt;
            }
            options.port = *port;
        } else if (flag == "--port-file") {
            options.portFile = value;
        } else if (flag == "--log") {
            options.log = value;
        } else if (flag == "--settings") {
            options.settings = value;
        } else if (flag == "--time-port-file") {
            options.timePortFile = value;
        } else {
            std::cerr << "sandbox: unknown option " << flag << "\n";
            return std::nullopt;
        }
    }
    if (options.data.empty()) {
        std::cerr << "sandbox: --data is required\n";
        return std::nullopt;
    }
    return options;
}

// Written beside the target and renamed, so a script polling the file never reads half a number.
bool writePortFile(const std::filesystem::path& file, int port) {
    const auto temporary = file.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << port << "\n";
        if (!out.flush()) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

// The links the app deciphers are enciphered with the key and IV of its own settings file.
sandbox::FieldCipher cipherOf(const std::filesystem::path& settingsFile) {
    std::ifstream in(settingsFile);
    if (!in) throw std::runtime_error("cannot read the settings " + settingsFile.string());
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.value("cipherKey", nlohmann::json()).is_string() ||
        !settings.value("signingIv", nlohmann::json()).is_string()) {
        throw std::runtime_error("the settings " + settingsFile.string() +
                                 " name no cipherKey and signingIv");
    }
    return sandbox::FieldCipher(settings["cipherKey"].get<std::string>(),
                                settings["signingIv"].get<std::string>());
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseArguments(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }

    // Blocked before any thread starts, so every server thread inherits the mask and the
    // signals arrive only at the sigwait below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::ofstream log;
    std::mutex logMutex;
    try {
        sandbox::RtdbEndpoint rtdb;
        sandbox::IdentityEndpoint identity;
        sandbox::PaymentGateway gateway;
        sandbox::SandboxServer server(options->data.front());
        for (std::size_t i = 1; i < options->data.size(); ++i) server.loadFixtures(options->data[i]);
        if (!options->settings.empty()) server.setFieldCipher(cipherOf(options->settings));
        sandbox::SntpResponder timeServer;
        rtdb.mountOn(server, "rtdb/");
        // A data folder's starting tree of the realtime database (a sub-folder: not routes).
        for (const auto& folder : options->data) {
            const std::filesystem::path seed = folder / "rtdb" / "seed.json";
            if (std::filesystem::exists(seed)) rtdb.loadSeed(seed);
        }
        identity.mountOn(server, "identity/");
        // Orders priced by the sandbox itself, and the gateway's checkout pages.
        for (const auto& folder : options->data) gateway.loadFixtures(folder);
        gateway.mountOn(server);
        // The custom token the fixture "auth/getFirebaseLoginToken" hands out, so a program run
        // against the sandbox signs into its cloud side as the fixtures' user.
        identity.acceptCustomToken("sandbox-custom-token", "42");
        if (options->requireAuth) rtdb.requireAuth(&identity);
        if (!options->log.empty()) {
            log.open(options->log, std::ios::app);
            if (!log) {
                std::cerr << "sandbox: cannot open the log " << options->log << "\n";
                return 1;
            }
            server.setRequestObserver([&](const sandbox::RecordedRequest& request) {
                std::lock_guard lock(logMutex);
                log << request.toJsonLine() << '\n';
                log.flush();
            });
        }
        server.start(options->port);
        std::cout << server.baseUrl() << std::endl;
        if (!options->portFile.empty() && !writePortFile(options->portFile, server.port())) {
            std::cerr << "sandbox: cannot write the port file " << options->portFile << "\n";
            return 1;
        }

        if (!options->timePortFile.empty()) {
            timeServer.start();
            if (!writePortFile(options->timePortFile, timeServer.port())) {
                std::cerr << "sandbox: cannot write the port file " << options->timePortFile << "\n";
                return 1;
            }
        }

        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    } catch (const std::exception& e) {
        std::cerr << "sandbox: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
