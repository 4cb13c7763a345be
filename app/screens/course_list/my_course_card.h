#pragma once

#include <QFrame>
#include <optional>

#include "app/models/all_course_data.h"
#include "app/models/my_course_data.h"

class QLabel;

namespace app {

class ImageBuilder;

// One bought course (or, from search, a catalogue course when no bought record is given):
// picture, name, the expiry line when the flag is "1" and the course has a date, and the button
// that opens it. The bought layout opens the course on its own institute; the catalogue layout
// never switches the base. A card can show another course of the same shape in its place (a list
// reuses the cards that scroll out).
class MyCourseCard : public QFrame {
    Q_OBJECT

public:
    MyCourseCard(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue,
                 const QString& expiryDateEnabled, QWidget* parent = nullptr);

    // Shows these records in this card; false (the card unchanged) when it would be made of other
    // parts.
    bool bind(std::optional<MyCourseData> bought, std::optional<AllCourseData> catalogue);

    // Null without the expiry line.
    QLabel* expiryLabel() const { return m_expiry; }
    QString buttonCaption() const { return m_caption; }

private:
    // What the card shows of its records.
    struct Shown {
        QString thumbnail, name, expiry;
        bool detailsFirst = false;
    };
    Shown shown() const;
    bool showsExpiry(const Shown& shown) const;

    void open();

    std::optional<MyCourseData> m_bought;
    std::optional<AllCourseData> m_catalogue;
    QString m_expiryDateEnabled;
    ImageBuilder* m_picture = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_expiry = nullptr;
    QString m_caption;
};

}  // namespace app
