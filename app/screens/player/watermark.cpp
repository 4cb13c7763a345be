/*
 * Lays a faint text over its parent and moves it on a timer. The outer widget decides once, when
 * made, whether there is anything to show, and stays empty otherwise. The inner one picks random
 * offsets from the left and bottom edges, and turns them into a position after each jump and each
 * resize.
 */
#include "app/screens/player/watermark.h"

#include <QVBoxLayout>
#include <random>

#include "app/config/configuration_model.h"
#include "app/flavors/flavor_config.h"
#include "app/models/sign_in_data.h"
#include "app/storage/local_repo.h"

namespace app {

Watermark::Watermark(bool fullPage, QWidget* parent) : QWidget(parent) {
    // Clicks must reach the player or page underneath, so both the layer and the text's widget let
    // mouse events through.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    // Only the copy held in memory counts: a switch the server set after start-up waits.
    const ConfigurationHandle held = FlavorConfig::instance().remoteAppConfig;
    // An unset switch differs from "1" just as any other value does, so it leaves the watermark
    // off.
    if (!held || held->basic.WATER_MARK_FOR_VIDEOS != std::optional<std::string>("1")) return;
    const std::optional<SignInData> user = LocalRepo::getUserData();
    if (!user) return;
    fill->addWidget(new WatermarkBuilder(QString::fromStdString(user->phone), fullPage, {}, this));
}

WatermarkBuilder::WatermarkBuilder(QString text, bool fullPage, RandomSource random, QWidget* parent)
    : QWidget(parent), m_fullPage(fullPage), m_random(std::move(random)) {
    setObjectName(QStringLiteral("watermark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!m_random) {
        // The engine is held by shared_ptr so that copies of the std::function advance one
        // sequence instead of repeating it.
        auto engine = std::make_shared<std::mt19937>(std::random_device{}());
        m_random = [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    m_text = new QLabel(text, this);
    m_text->setStyleSheet(QStringLiteral("color: rgba(158, 158, 158, 128); font-size: 14px;"));
    m_text->adjustSize();
    m_timer.startPeriodic(std::chrono::seconds(5), [this] { jump(); });
}

void WatermarkBuilder::jump() {
    // While hidden, a tick leaves the position alone; the timer keeps running.
    if (!isVisible()) return;
    const QWidget* top = window();
    const double width = top->width();
    const double height = top->height();
    m_left = m_random() * (width - 80);
    // In an upright or square window the text stays in the lower part, unless fullPage is set: a
    // height of 700 gives offsets from 0 up to 200. A window wider than it is high uses the whole
    // height.
    m_bottom = (width > height || m_fullPage) ? m_random() * height : m_random() * (height / 3.5);
    place();
}

void WatermarkBuilder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// Turns the offset from the bottom into a top coordinate: with a height of 300, an offset of 100
// and a text 20 high, y is 180. This is why a resize has to place the text again.
void WatermarkBuilder::place() {
    m_text->move(static_cast<int>(m_left), static_cast<int>(height() - m_bottom - m_text->height()));
}

}  // namespace app
