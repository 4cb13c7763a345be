/*
 * Lays out one review: picture or avatar beside the name and stars, with the text below, cut by
 * ElidedText's limit of 5. Everything is filled in once by the constructor. The card keeps only
 * its star bar and not the data, so a changed review needs a new card.
 */
#include "app/screens/community/testimonial_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/community/doubt_parts.h"
#include "app/ui/elided_text.h"
#include "app/ui/image_builder.h"
#include "app/ui/rating_bar.h"

namespace app {

double TestimonialCard::ratingOf(const std::string& rating) {
    bool ok = false;
    const double value = QString::fromStdString(rating).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

TestimonialCard::TestimonialCard(TestimonialData testimonial, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TestimonialCard"_qs);
    // Without this attribute a QWidget subclass does not paint the background and border of its
    // style sheet.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#TestimonialCard{background:#fafafa;border:1px solid #eee;border-radius:8px;}"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    auto* row = new QHBoxLayout;
    const QString name = QString::fromStdString(testimonial.name);
    // A picture address made only of spaces counts as none.
    if (testimonial.image.empty() || QString::fromStdString(testimonial.image).trimmed().isEmpty()) {
        row->addWidget(DoubtParts::avatar(name));
    } else {
        row->addWidget(new ImageBuilder(
            {.photo = QString::fromStdString(testimonial.image), .height = 36, .width = 36, .radius = 18}));
    }
    auto* nameColumn = new QVBoxLayout;
    auto* nameLabel = new QLabel(name);
    nameLabel->setStyleSheet(u"font-weight:600;font-size:14px;"_qs);
    nameColumn->addWidget(nameLabel);
    m_stars = new RatingBar({.rating = ratingOf(testimonial.rating), .starSize = 20});
    nameColumn->addWidget(m_stars);
    row->addLayout(nameColumn);
    row->addStretch(1);
    column->addLayout(row);
    auto* review = new ElidedText(QString::fromStdString(testimonial.testimonial), 5);
    review->setObjectName(u"testimonialText"_qs);
    review->setStyleSheet(u"color:grey;font-size:15px;"_qs);
    column->addWidget(review);
    column->addStretch(1);
}

}  // namespace app
