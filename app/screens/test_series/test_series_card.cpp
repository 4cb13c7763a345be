/*
 * Lays out a series or a test pass's subject as one row: the logo, the title taking the spare
 * width, then a share control or a forward arrow. The constructor of TestSeriesCard fixes one of
 * two looks, and bind() later changes the contents of the same widgets, so a card can be reused
 * while the look stays the same.
 */
#include "app/screens/test_series/test_series_card.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/helpers/ui_helper.h"
#include "app/screens/test_series/test_pass_look.h"
#include "app/ui/image_builder.h"
#include "platform/ui/responsive.h"

namespace app {
namespace {

ImageBuilder* seriesCardLogo(const QString& address, int side, QWidget* parent) {
    ImageBuilder::Params params;
    params.photo = address;
    params.width = side;
    params.height = side;
    params.fit = BoxFit::contain;
    auto* logo = new ImageBuilder(std::move(params), parent);
    logo->setObjectName(u"seriesLogo"_qs);
    // The fixed size keeps the row's layout the same whatever picture is loaded.
    logo->setFixedSize(side, side);
    return logo;
}

QLabel* forwardArrow(QWidget* parent) {
    auto* forward = new QLabel(QString::fromUtf8("\u203A"), parent);
    forward->setStyleSheet(u"font-size: 24px; color: #616161;"_qs);
    return forward;
}

QLabel* seriesCardTitle(const QString& text, int lines, QWidget* parent) {
    QLabel* title = CardFrame::title(text, 15, true, lines, parent);
    title->setObjectName(u"seriesTitle"_qs);
    return title;
}

}  // namespace

TestSeriesCard::TestSeriesCard(Params params, std::function<void()> onTap, QWidget* parent)
    : CardFrame(parent), m_params(std::move(params)) {
    setObjectName(u"TestSeriesCard"_qs);
    setOnTap(std::move(onTap));
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(10, 10, 10, 10);
    m_row->setSpacing(12);
    if (m_params.isTestPass) {
        // Qt style sheets write the `::` of a class name as `--`. Naming the class keeps the
        // background and border off the labels inside the card.
        setStyleSheet(u"app--TestSeriesCard { background: %1; border: none; border-radius: 10px; }"_qs.arg(
            TestPassLook::colour().lighter(185).name()));
        m_logo = seriesCardLogo(m_params.logo, 48, this);
        m_title = seriesCardTitle(m_params.title, 2, this);
        m_row->addWidget(m_logo);
        m_row->addWidget(m_title, 1);
        m_row->addWidget(forwardArrow(this));
        // Leaving before makeShare() keeps m_share null, by which bind() knows there is no share
        // control to rebuild.
        return;
    }
    // The logo's side follows the window: 8 % of its height.
    const int side = qMax(40, qRound(platform::Responsive::instance().heightPercent(8)));
    // The side is measured once: a window 900 high gives 72, one 400 high gives the floor of 40
    // instead of 32, and neither a resize nor bind() changes it later.
    m_logo = seriesCardLogo(m_params.logo, side, this);
    m_title = seriesCardTitle(m_params.title, 3, this);
    m_row->addWidget(m_logo);
    m_row->addWidget(m_title, 1);
    makeShare();
}

void TestSeriesCard::makeShare() {
    // The share widget is built with the series id, so this has to run again after m_params
    // changes, or the control would keep the former id.
    UIHelper::placeShareWidget(m_row, m_share, UIHelper::buildShareWidget(false, m_params.id));
}

bool TestSeriesCard::bind(Params params, std::function<void()> onTap) {
    // Compared before anything is moved, because the row's widgets and style sheet are set only in
    // the constructor.
    if (params.isTestPass != m_params.isTestPass) return false;
    m_params = std::move(params);
    setOnTap(std::move(onTap));
    m_logo->showNewPhoto(m_params.logo);
    m_title->setText(m_params.title);
    if (m_share) makeShare();
    return true;
}

TestpassSubjectCard::TestpassSubjectCard(const QString& logo, const QString& name,
                                         std::function<void()> onTap, QWidget* parent)
    : CardFrame(parent), m_name(name) {
    setObjectName(u"TestpassSubjectCard"_qs);
    setOnTap(std::move(onTap));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    // Built here and not by seriesCardLogo, which sets no corner radius.
    ImageBuilder::Params params;
    params.photo = logo;
    params.width = 40;
    params.height = 40;
    params.radius = 8;
    auto* picture = new ImageBuilder(std::move(params), this);
    picture->setFixedSize(40, 40);
    row->addWidget(picture);
    row->addWidget(seriesCardTitle(name, 2, this), 1);
    row->addWidget(forwardArrow(this));
}

}  // namespace app
