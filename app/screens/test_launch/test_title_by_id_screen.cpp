#include "app/screens/test_launch/test_title_by_id_screen.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/models/json_read.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/screen_registry.h"
#include "app/screens/test_launch/test_launch_args.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/primary_button.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

TestTitleByIdScreen::TestTitleByIdScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"TestTitleByIdScreen"_qs);
    m_stack = new QStackedWidget;
    CustomScaffold::Params frame;
    frame.body = m_stack;
    frame.title = u"Test"_qs;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    showPart(new Loading, u"loading"_qs);

    m_cubit = TestTitleByIdCubit::create(this);
    m_subscription = m_cubit->listen([this](const TestTitleByIdState& state) { apply(state); });
    platform::fireAndForget(m_cubit->load(m_params.testId.toStdString(), m_params.userId.toStdString()),
                            u"TestTitleByIdScreen"_qs);
}

QWidget* TestTitleByIdScreen::fromArgs(const QVariantMap& args) {
    Params params;
    params.testId = args.value(u"testId"_qs).toString();
    params.userId = args.value(u"userId"_qs).toString();
    params.thumbnail = args.value(u"image"_qs).toString();
    params.isPurchased = args.value(u"purchased"_qs).toBool();
    return new TestTitleByIdScreen(std::move(params));
}

QString TestTitleByIdScreen::shownPart() const {
    const QWidget* shown = m_stack->currentWidget();
    return shown ? shown->objectName() : QString();
}

void TestTitleByIdScreen::showPart(QWidget* part, const QString& name) {
    part->setObjectName(name);
    QWidget* old = m_stack->currentWidget();
    m_stack->addWidget(part);
    m_stack->setCurrentWidget(part);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

void TestTitleByIdScreen::apply(const TestTitleByIdState& state) {
    if (state.loading) return;
    if (state.error) {
        auto* text = new QLabel(*state.error);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        showPart(text, u"error"_qs);
        return;
    }
    if (!state.test) return;
    m_test = *state.test;
    auto* card = new QWidget;
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    if (!m_params.thumbnail.isEmpty()) {
        ImageBuilder::Params image;
        image.photo = m_params.thumbnail;
        image.aspectRatio = 16.0 / 9.0;
        column->addWidget(new ImageBuilder(image, card));
    }
    auto* title = new QLabel(QString::fromStdString(json::textOrEmpty(m_test, "title")), card);
    title->setObjectName(u"testTitle"_qs);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(title);
    auto* figures = new QLabel(
        QString::fromStdString(json::textOrEmpty(m_test, "questions")) + u" Questions  |  "_qs +
            QString::fromStdString(json::textOrEmpty(m_test, "marks")) + u" Marks  |  "_qs +
            QString::number(TestHelper::getTotalTestTime(json::textOrEmpty(m_test, "time"))) + u" Minutes"_qs,
        card);
    figures->setObjectName(u"figures"_qs);
    column->addWidget(figures);
    PrimaryButton::Params button;
    button.text = u"Start Test"_qs;
    button.isFullWidth = true;
    button.onPressed = [this] { start(); };
    m_start = new PrimaryButton(std::move(button), card);
    column->addWidget(m_start);
    column->addStretch(1);
    showPart(card, u"card"_qs);
}

void TestTitleByIdScreen::start() {
    if (!m_test.is_object()) return;
    ScreenRegistry::open(this, u"TestHelper.startTest"_qs,
                         {{u"test"_qs, TestLaunchArgs::of(m_test)}, {u"subjectId"_qs, u"-1"_qs}});
}

}  // namespace app
