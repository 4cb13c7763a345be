/*
 * Writes each recorded error to its own indented JSON file, joining the arguments of recordError
 * with the user id and custom keys left in the object by the setters. A report holds only what was
 * set before it was recorded. The members are used without a lock, so calls on one object must not
 * overlap.
 */
#include "platform/cloud/crash_reporting.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QtDebug>
#include <nlohmann/json.hpp>

namespace platform {

CrashReporting::CrashReporting(QString folder) : m_folder(std::move(folder)) {}

void CrashReporting::setUserIdentifier(const QString& id) { m_userId = id; }

void CrashReporting::setCustomKey(const QString& key, const QString& value) {
    // A repeated key is replaced in place, so keys stay unique and keep the order of their first
    // use in the report.
    for (auto& [k, v] : m_keys) {
        if (k == key) {
            v = value;
            return;
        }
    }
    m_keys.emplace_back(key, value);
}

QString CrashReporting::recordError(const QString& exception, const QString& stackTrace,
                                    const QString& reason, bool fatal) {
    nlohmann::ordered_json report;
    QDateTime now = QDateTime::currentDateTimeUtc();
    report["time"] = now.toString(Qt::ISODateWithMs).toStdString();
    report["fatal"] = fatal;
    report["reason"] = reason.toStdString();
    report["exception"] = exception.toStdString();
    report["stack_trace"] = stackTrace.toStdString();
    report["user_id"] = m_userId.toStdString();
    report["custom_keys"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : m_keys) report["custom_keys"][key.toStdString()] = value.toStdString();

    // The counter keeps two reports of the same millisecond apart: the first call ends in
    // "-0001.json", the next in "-0002.json".
    QString name = QStringLiteral("crash-%1-%2.json")
                       .arg(now.toMSecsSinceEpoch())
                       .arg(++m_written, 4, 10, QLatin1Char('0'));
    QString path = QDir(m_folder).filePath(name);
    // QSaveFile puts the data under its final name only on commit, so a failed write leaves no
    // partial report there.
    QSaveFile file(path);
    if (!QDir().mkpath(m_folder) || !file.open(QIODevice::WriteOnly) ||
        file.write(QByteArray::fromStdString(report.dump(2))) < 0 || !file.commit()) {
        qWarning().noquote() << "crash report could not be written to" << m_folder;
        return {};
    }
    return path;
}

}  // namespace platform
