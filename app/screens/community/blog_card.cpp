/*
 * Draws a blog post as a picture, a title and its age, and opens the post's page in the in-app web
 * view. A left click and the attached Pressable both lead to open(), which does nothing when the
 * post has no link. The post's fields are JSON values, so they are read through one helper that
 * tolerates other types.
 */
#include "app/screens/community/blog_card.h"

#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/screens/navigate.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/elided_text.h"
#include "app/ui/image_builder.h"
#include "app/ui/time_passed_label.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// Null, a number or any other non-string value becomes the empty text; calling get<std::string>()
// on it would throw.
QString blogText(const nlohmann::ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}

}  // namespace

BlogCard::BlogCard(BlogData blog, QWidget* parent) : QWidget(parent), m_blog(std::move(blog)) {
    setObjectName(u"BlogCard"_qs);
    setCursor(Qt::PointingHandCursor);
    platform::Pressable::attach(this, [this] { open(); });
    // A QWidget subclass does not paint a style sheet background by itself; without this attribute
    // the white box and its border would be missing.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#BlogCard{background:white;border:1px solid #ddd;border-radius:10px;}"_qs);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new ImageBuilder({.photo = blogText(m_blog.thumbnail), .aspectRatio = 16.0 / 9.0}));
    auto* title = new ElidedText(blogText(m_blog.title), 3);
    title->setObjectName(u"blogTitle"_qs);
    title->setStyleSheet(u"font-weight:bold;font-size:16px;"_qs);
    column->addWidget(title);
    auto* age = new TimePassedLabel(blogText(m_blog.datetime), 13);
    age->setObjectName(u"blogAge"_qs);
    column->addWidget(age);
}

void BlogCard::open() {
    const QString link = blogText(m_blog.contentUrl);
    if (link.trimmed().isEmpty()) return;
    navigate(this, MyWebViewRoute{.url = link, .showAppBar = true, .horizontalPadding = 10.0});
}

void BlogCard::mouseReleaseEvent(QMouseEvent* event) {
    // The release must fall inside the card, so pressing and then dragging off it cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace app
