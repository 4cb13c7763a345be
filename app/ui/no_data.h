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

    QString message() const { return message_; }
    NoDataScreenType type() const { return type_; }

private:
    QString message_;
    NoDataScreenType type_;
};

}  // namespace app
