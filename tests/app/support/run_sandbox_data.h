#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/sandbox/field_cipher.h"
#include "tools/sandbox/sandbox_server.h"

namespace testing_support {

// The media of scripts/run's sandbox, made by its own script once per process; empty when the
// script failed.
inline QString runSandboxMedia() {
    static QTemporaryDir folder;
    static const bool made = [] {
        QProcess script;
        script.start(QStringLiteral(VELMORA_SOURCE_DIR "/tools/sandbox/make-media"), {folder.path()});
        return script.waitForFinished(300000) && script.exitCode() == 0;
    }();
    return made ? folder.path() : QString();
}

// The shipped settings, whose key enciphers the links the sandbox hands out.
inline nlohmann::json shippedSettings() {
    std::ifstream shipped(VELMORA_SOURCE_DIR "/app/flavors/velmora_settings.json");
    return nlohmann::json::parse(shipped);
}

// Gives `server` what scripts/run serves: its data folder, the generated media over it and the
// links enciphered with the shipped settings' key. False when the media could not be made.
inline bool loadRunSandboxData(sandbox::SandboxServer& server) {
    const QString media = runSandboxMedia();
    if (media.isEmpty()) return false;
    server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
    server.loadFixtures(media.toStdString());
    const nlohmann::json settings = shippedSettings();
    server.setFieldCipher(sandbox::FieldCipher(settings["cipherKey"], settings["signingIv"]));
    return true;
}

}  // namespace testing_support
