/*
 * Turns a JSON settings file into an AppSettings value and keeps one such value for the process.
 * On first use current() asks locate() for the path, load() parses the file, fromJson() fills the
 * members through the readSetting overloads, and applyCommandLine() then overrides the API base.
 * That order matters, because the file's base would otherwise replace the one from the command
 * line.
 */
#include "app/flavors/app_settings.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "app/base/app_host.h"
#include "app/models/json_read.h"

namespace app {
namespace {

void readSetting(const json::Json& map, const char* key, QString& out) {
    if (auto text = json::optText(map, key)) out = QString::fromStdString(*text);
}

// Appends to out without clearing it, so it relies on the fresh, empty list that fromJson() passes
// in.
void readSetting(const json::Json& map, const char* key, QStringList& out) {
    const json::Json* list = json::member(map, key);
    if (!list) return;
    if (!list->is_array())
        throw JsonReadError(std::string("type error: \"") + key + "\" must be a list of texts");
    for (const json::Json& item : *list) {
        if (!item.is_string())
            throw JsonReadError(std::string("type error: \"") + key + "\" must be a list of texts");
        out.append(QString::fromStdString(item.get<std::string>()));
    }
}

void readSetting(const json::Json& map, const char* key, bool& out) {
    if (const json::Json* value = json::member(map, key)) {
        if (!value->is_boolean())
            throw JsonReadError(std::string("type error: \"") + key + "\" must be true or false");
        out = value->get<bool>();
    }
}

// The folder of the binary that holds this code: libApp.so in the program, the test program in
// tests. Both sit in the build's bin folder beside the shipped settings file.
QString libraryDir() {
    // dladdr maps this function's own address to the binary it was loaded from. The application's
    // folder is used when that lookup yields no file name.
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryDir), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QCoreApplication::applicationDirPath();
}

void readTimeout(const nlohmann::ordered_json& map, const char* key, int& out) {
    if (const auto timeout = json::optInteger(map, key)) {
        // The range is checked before the cast, so the value always fits an int: 1 and 3600000
        // pass, 0 and 3600001 throw.
        if (*timeout <= 0 || *timeout > 3600000)
            throw JsonReadError(std::string("type error: \"") + key + "\" must be between 1 and 3600000");
        out = static_cast<int>(*timeout);
    }
}

}  // namespace

AppSettings AppSettings::fromJson(const nlohmann::ordered_json& map) {
    json::requireObjectValue(map, "settings");
    AppSettings settings;
// Kind is unused here: the member's C++ type picks the readSetting overload, so a new kind of
// setting needs an overload of its own.
#define VELMORA_APP_SETTING_READ(Kind, member, key) readSetting(map, key, settings.member);
    VELMORA_APP_SETTINGS(VELMORA_APP_SETTING_READ)
#undef VELMORA_APP_SETTING_READ
    readTimeout(map, "requestTimeoutMs", settings.requestTimeoutMs);
    readTimeout(map, "timeServerTimeoutMs", settings.timeServerTimeoutMs);
    return settings;
}

AppSettings AppSettings::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the settings file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    const QByteArray bytes = file.readAll();
    try {
        // Parsing and reading share the try block, so a syntax error and a wrongly typed key both
        // get the file's name in their message.
        return fromJson(nlohmann::ordered_json::parse(bytes.begin(), bytes.end()));
    } catch (const std::exception& e) {
        throw std::runtime_error("the settings file " + path.toStdString() + " is not valid: " + e.what());
    }
}

QString AppSettings::locate(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // The first match wins. A trailing "--settings" with no value after it is passed over.
        if (argument == u"--settings" && i + 1 < arguments.size()) return arguments[i + 1];
        // The prefix is 11 characters long, so "--settings=a.json" gives "a.json".
        if (argument.startsWith(u"--settings=")) return argument.mid(11);
    }
    return QDir(libraryDir()).filePath(QString::fromLatin1(kFileName));
}

void AppSettings::applyCommandLine(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        QString base;
        if (argument == u"--api-base" && i + 1 < arguments.size()) base = arguments[i + 1];
        if (argument.startsWith(u"--api-base=")) base = argument.mid(11);
        if (base.isEmpty()) continue;
        // The base always ends in one slash or more: "host/api" is stored as "host/api/". The loop
        // goes on, so the last non-empty value wins.
        baseUrl = base.endsWith(u'/') ? base : base + u'/';
    }
}

const AppSettings& AppSettings::current() {
    // If loading throws, the static stays uninitialised and the next call tries again.
    static const AppSettings settings = [] {
        const QStringList arguments = AppHost::arguments();
        AppSettings loaded = load(locate(arguments));
        loaded.applyCommandLine(arguments);
        return loaded;
    }();
    return settings;
}

}  // namespace app
