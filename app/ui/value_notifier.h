#pragma once

#include <QObject>

namespace app {

// A whole number shared between a screen and a component, which tells when it changes.
class ValueNotifier : public QObject {
    Q_OBJECT

public:
    explicit ValueNotifier(int value = 0, QObject* parent = nullptr) : QObject(parent), value_(value) {}

    int value() const { return value_; }
    void setValue(int value) {
        if (value == value_) return;
        value_ = value;
        Q_EMIT valueChanged(value_);
    }

Q_SIGNALS:
    void valueChanged(int value);

private:
    int value_;
};

}  // namespace app
