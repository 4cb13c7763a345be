#pragma once

#include <QObject>

namespace app {

// A whole number shared between a screen and a component, which tells when it changes.
class ValueNotifier : public QObject {
    Q_OBJECT

public:
    explicit ValueNotifier(int value = 0, QObject* parent = nullptr) : QObject(parent), m_value(value) {}

    int value() const { return m_value; }
    void setValue(int value) {
        if (value == m_value) return;
        m_value = value;
        Q_EMIT valueChanged(m_value);
    }

Q_SIGNALS:
    void valueChanged(int value);

private:
    int m_value;
};

}  // namespace app
