#pragma once

#include <QObject>
#include <QString>

namespace app {

// A text that a form shares with one of its fields, which tells when it changes: the value of
// a field that the form reads when it sends, or the value chosen in a field, which the next
// field of a chain takes as its parent value.
class TextValue : public QObject {
    Q_OBJECT

public:
    explicit TextValue(QObject* parent = nullptr) : QObject(parent) {}

    const QString& value() const { return m_value; }
    void setValue(const QString& value) {
        if (value == m_value) return;
        m_value = value;
        Q_EMIT valueChanged(m_value);
    }

Q_SIGNALS:
    void valueChanged(const QString& value);

private:
    QString m_value;
};

}  // namespace app
