#pragma once

#include <QString>
#include <QWidget>

namespace app {

enum class NoDataScreenType { defaultType, store, notification, downloads };

// The text form of a type, as "NoDataScreenType.store".
QString toString(NoDataScreenType type);

// The empty-state view. In this flavor it looks the same for every message and type: the
// "no data" picture and "No content available".
class NoData : public QWidget {
    Q_OBJECT

public:
    explicit NoData(const QString& message = {}, NoDataScreenType type = NoDataScreenType::defaultType,
                    QWidget* parent = nullptr);

    QString message() const { return m_message; }
    NoDataScreenType type() const { return m_type; }

private:
    QString m_message;
    NoDataScreenType m_type;
};

}  // namespace app
