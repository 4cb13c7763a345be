/*
 * Exercises the cards that lead somewhere else: the AI summary button, the video card and the
 * upload sheet. The tests set up the shared flavor settings and put widgets on a local Navigator,
 * then check which route ends up on top. The web view, the video player and the file picker are
 * replaced through static factories that record what they were asked for, and an empty factory is
 * put back at the end. The last test leaves the picker in place and drives the real file dialog
 * from a timer.
 */
#include "app/config/configuration_model.h"
#include "app/helpers/style_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/ui/image_builder.h"
#include "app/ui/primary_button.h"
#include "app/ui/upload_media_pop_up.h"
#include "app/ui/use_ai_widget.h"
#include "app/ui/youtube_card.h"
#include "platform/ui/navigator.h"
#include "tests/support/test_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/app/support/flavor_scope.h"

using namespace app;

namespace {

// Awaits `task` and records its value where the test can see them. A coroutine of its
// own, so nothing it touches lives in a temporary closure.
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, T* out, bool* done) {
    *out = co_await std::move(task);
    *done = true;
}

// Replaces the whole remote configuration held by the FlavorConfig singleton. A nullopt leaves its
// setting absent, which is not the same as an empty string. Callers hold a FlavorScope so that the
// change does not outlast the test.
void setConfig(std::optional<std::string> show, std::optional<std::string> pdfBase,
               std::optional<std::string> videoBase) {
    auto config = std::make_shared<ConfigurationModel>();
    config->basic.SHOW_USE_AI_BUTTON = std::move(show);
    config->basic.PDF_SUMMARY_BASE_URL = std::move(pdfBase);
    config->basic.VIDEO_SUMMARY_BASE_URL = std::move(videoBase);
    FlavorConfig::instance().remoteAppConfig = config;
}

TEST(UseAiWidget, ShownOnlyWhenSwitchedOnWithABaseAndALink) {
    const testing_support::FlavorScope flavor;
    struct Case {
        std::optional<std::string> show, pdfBase, videoBase;
        AiSummaryType type;
        std::optional<QString> link;
        QString expected;
    };
    const QString link = QStringLiteral("sum/42");
    const Case cases[] = {
        {"1", "", "https://ai.example/v", AiSummaryType::pdf, link, {}},
        {"1", "", "https://ai.example/v", AiSummaryType::video, link, "https://ai.example/v/sum/42"},
        {"0", "https://ai.example/p", "https://ai.example/v", AiSummaryType::pdf, link, {}},
        {std::nullopt, "https://ai.example/p", {}, AiSummaryType::pdf, link, {}},
        {"1", "https://ai.example/p/", {}, AiSummaryType::pdf, link, "https://ai.example/p//sum/42"},
        {"1", "https://ai.example/p", {}, AiSummaryType::pdf, QString(), {}},
        {"1", "https://ai.example/p", {}, AiSummaryType::pdf, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        // The configuration has to be in place before the widget is built from it.
        setConfig(c.show, c.pdfBase, c.videoBase);
        UseAiWidget widget(c.link, c.type);
        EXPECT_EQ(widget.summaryUrl(), c.expected);
        EXPECT_EQ(widget.isShown(), !c.expected.isEmpty());
        // A hidden widget must also take no room in a layout.
        if (!widget.isShown()) {
            EXPECT_EQ(widget.maximumSize(), QSize(0, 0));
        }
    }
    flavor->remoteAppConfig.reset();
    EXPECT_FALSE(UseAiWidget(link, AiSummaryType::pdf).isShown());  // no configuration held
}

TEST(UseAiWidget, ATapOpensTheSummaryPage) {
    [[maybe_unused]] const testing_support::FlavorScope flavor;  // the settings go back after the test
    setConfig("1", "https://ai.example/p", {});
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    (void)nav.push(new QLabel(QStringLiteral("home")), QStringLiteral("home"));
    QString opened;
    // The factory is static while the lambda refers to the local variable opened, hence the reset
    // in the last line of the test.
    UseAiWidget::setWebViewFactory([&](const QString& url) {
        opened = url;
        return new QLabel(url);
    });
    auto* widget = new UseAiWidget(QStringLiteral("sum/42"), AiSummaryType::pdf);
    (void)nav.push(widget, QStringLiteral("pdf"));
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    // Waits for the factory to be called, so the page may open after the click has returned.
    EXPECT_TRUE(testing_support::waitUntil([&] { return !opened.isEmpty(); }));
    EXPECT_EQ(opened, QStringLiteral("https://ai.example/p/sum/42"));
    // The label made by the factory must itself be the top route, not just have been created.
    auto* page = qobject_cast<QLabel*>(nav.topRoute());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->text(), opened);
    UseAiWidget::setWebViewFactory({});
}

TEST(YoutubeCard, BareIdGivesTheSiteThumbnailAndWatchOpensThePlayer) {
    const testing_support::FlavorScope flavor;
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    (void)nav.push(new QLabel(QStringLiteral("home")), QStringLiteral("home"));
    // Thumbnails go to a closed loopback port: the test never leaves the machine.
    flavor->videoThumbnailHost = QStringLiteral("http://127.0.0.1:9");
    QString playedLink;
    // Stands in for the real player, so nothing is played; the link it receives is what the card
    // was built with, a bare id and not a full address.
    YoutubeCard::setPlayerFactory([&](const QString& link, const QString& title) {
        playedLink = link;
        auto* player = new QLabel(title);
        player->setObjectName(QStringLiteral("PlayerOneYoutube"));
        return player;
    });
    auto* card = new YoutubeCard(QStringLiteral("dQw4w9WgXcQ"), QStringLiteral("Algebra basics"));
    (void)nav.push(card, QStringLiteral("featured"));
    // The address is the configured host, then /vi/, the id and the file name.
    EXPECT_EQ(card->thumbnailAddress(),
              QStringLiteral("http://127.0.0.1:9/vi/dQw4w9WgXcQ/maxresdefault.jpg"));
    EXPECT_EQ(card->watchButton()->caption(), QStringLiteral("Watch"));
    card->watchButton()->click();
    EXPECT_EQ(playedLink, QStringLiteral("dQw4w9WgXcQ"));
    EXPECT_EQ(nav.topRouteName(), QStringLiteral("PlayerOneYoutube"));
    YoutubeCard::setPlayerFactory({});

    // This card is not pushed on the navigator, so the test owns it. A null link still gives a
    // YoutubeCard, with the placeholder in place of a thumbnail.
    std::unique_ptr<QWidget> noLink(StyleHelper::getFeaturedVideoCard(QString(), QStringLiteral("x")));
    auto* empty = qobject_cast<YoutubeCard*>(noLink.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->thumbnail()->showsPlaceholder());
}

TEST(UploadMediaPopUp, CancelKeepsTheSheetOpenAndAPickedFileComesBack) {
    platform::Navigator nav;
    nav.resize(390, 844);
    nav.show();
    auto* home = new QLabel(QStringLiteral("home"));
    (void)nav.push(home, QStringLiteral("home"));
    std::optional<QString> next;
    // The lambda reads next at the time of each call, so the test decides the outcome by assigning
    // to it: nullopt is a cancelled pick, a path is a chosen file.
    UploadMediaPopUp::setPicker([&](ImageSource, QWidget*) { return next; });
    // Starts with a value that neither outcome yields, so a result that was not written shows up.
    std::optional<QString> picked = QStringLiteral("unset");
    bool done = false;
    // The task runs at once up to its first wait, so the sheet is already on the navigator when
    // the next line looks for it.
    auto opened = finish(UploadMediaPopUp::show(home), &picked, &done);
    auto* sheet = nav.topRoute()->findChild<UploadMediaPopUp*>();
    ASSERT_NE(sheet, nullptr);
    sheet->choose(ImageSource::camera);  // cancelled
    EXPECT_FALSE(done);
    EXPECT_EQ(nav.topRouteKind(), platform::RouteKind::BottomSheet);
    next = QStringLiteral("/tmp/picture.png");
    sheet->choose(ImageSource::gallery);
    // Checked with no wait in between: a successful choice closes the sheet and resumes the
    // awaiting coroutine before choose returns.
    ASSERT_TRUE(done);
    EXPECT_EQ(picked, QStringLiteral("/tmp/picture.png"));
    EXPECT_EQ(nav.depth(), 1);

    // Both variables are used again. Dismissing the sheet must turn picked from the earlier path
    // into nullopt, unlike a cancelled pick, which leaves the task waiting.
    done = false;
    auto dismissed = finish(UploadMediaPopUp::show(home), &picked, &done);
    nav.maybePop();
    ASSERT_TRUE(done);
    EXPECT_FALSE(picked.has_value());
    UploadMediaPopUp::setPicker({});
}

// The desktop's gallery is a file dialog that opens in the Pictures folder (the home folder when
// there is none), not in the folder the program was started from.
TEST(UploadMediaPopUp, TheGalleryOpensInThePicturesFolderOrHome) {
    QTemporaryDir home;
    // The environment belongs to the whole process, so the old values are kept and put back at the
    // end.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldPictures = qgetenv("XDG_PICTURES_DIR");
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_PICTURES_DIR");
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The first expectation needs a home without a Pictures folder; the folder is created
    // afterwards for the second.
    QDir().rmpath(pictures);
    EXPECT_EQ(UploadMediaPopUp::pictureFolder(), QDir::homePath()) << "no Pictures folder: home";
    ASSERT_TRUE(QDir().mkpath(pictures));
    EXPECT_EQ(UploadMediaPopUp::pictureFolder(), pictures);

    QWidget owner;
    owner.show();
    QString openedIn;
    // pick blocks in the dialog's own event loop, so this has to be queued beforehand. It fires
    // inside that loop, waits up to five seconds for the dialog, notes its folder and rejects it,
    // which lets pick return with no file.
    QTimer::singleShot(0, [&] {
        testing_support::waitUntil(
            [&] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
            std::chrono::seconds(5));
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            openedIn = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    EXPECT_FALSE(UploadMediaPopUp::pick(ImageSource::gallery, &owner).has_value());
    EXPECT_EQ(QDir(openedIn), QDir(pictures));
    qputenv("HOME", oldHome);
    // Restored only if it had a value, so an unset variable does not come back as an empty one.
    if (!oldPictures.isEmpty()) qputenv("XDG_PICTURES_DIR", oldPictures);
}

}  // namespace
