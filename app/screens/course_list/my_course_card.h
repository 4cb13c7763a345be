#pragma once

#include <QFrame>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/my_course_data.h"

class QLabel;

namespace app {

// One bought course (or, from search, a catalogue course when no bought record is given):
// picture, name, the expiry line when the flag is "1" and the course has a date, and the button
// that opens it. The bought layout opens the course on its own institute; the catalogue layout
// never switches the base.
class MyCourseCard : public QFrame {
    Q_OBJECT

public:
    MyCourseCard(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue,
                 const QString& expiryDateEnabled, QWidget* parent = nullptr);

    // Null without the expiry line.
    QLabel* expiryLabel() const { return m_expiry; }
    QString buttonCaption() const { return m_caption; }

private:
    void open();

    std::optional<MyCourseData> m_bought;
    std::optional<AllCourseData> m_catalogue;
    QLabel* m_expiry = nullptr;
    QString m_caption;
};

}  // namespace app
