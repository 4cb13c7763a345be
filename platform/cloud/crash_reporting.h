#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace platform {

// Crash reports as files: each recorded error becomes one JSON file in `folder` (the app's data
// folder), holding the user id, the custom keys set so far (they stay set for the process, a
// later value replaces an earlier one), the exception text, the stack trace, the reason and the
// fatal flag. A failed write is reported once as a warning and never throws.
class CrashReporting {
public:
    explicit CrashReporting(QString folder);

    void setUserIdentifier(const QString& id);
    void setCustomKey(const QString& key, const QString& value);
    // Returns the file written, or "" when it could not be written.
    QString recordError(const QString& exception, const QString& stackTrace, const QString& reason,
                        bool fatal);

    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_userId;
    std::vector<std::pair<QString, QString>> m_keys;
    int m_written = 0;
};

}  // namespace platform
