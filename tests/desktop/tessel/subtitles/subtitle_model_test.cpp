/*
 * Checks the model that keeps the list of subtitles, the selected one and the parts shown at the
 * current time. Setting a URL rebuilds the list from the sources, selecting an info enables it,
 * and subtitle(time) looks up the parts and tells whether they changed. Fakes stand in for infos
 * and sources, and WithSources swaps the global source list for the length of a test. File sources
 * answer as coroutines and the selection is cleared a turn later, so tests of a URL change must
 * let the event loop run before they look.
 */
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include "support/test_helpers.h"
#include "subtitle_names.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>

using namespace tessel;
using namespace std::chrono_literals;

namespace {

using subtitles_testing::names;

SubtitlePartPtr part(double start, double end, const QString& text = QStringLiteral("x")) {
    return std::make_shared<SubtitlePart>(start, end, text);
}

// A subtitle of fixed parts that notes every enable and disable; with `once`, each part is handed
// out at the first lookup that covers it only (as the embedded streams do).
class FakeInfo : public SubtitleInfo {
public:
    explicit FakeInfo(QString id, std::vector<SubtitlePartPtr> parts = {}, bool once = false)
        : m_id(std::move(id)), m_parts(std::move(parts)), m_once(once) {}
    QString subtitleID() const override { return m_id; }
    QString name() const override { return m_id; }
    double delay() const override { return m_delay; }
    void setDelay(double delay) override { m_delay = delay; }
    bool isEnabled() const override { return m_enabled; }
    void setEnabled(bool enabled) override {
        // Noted even when the value stays the same, so a test sees the exact sequence of calls and
        // not just the final state.
        m_enabled = enabled;
        calls.push_back(enabled);
    }
    std::vector<SubtitlePartPtr> search(double time) const override {
        std::vector<SubtitlePartPtr> found;
        for (auto it = m_parts.begin(); it != m_parts.end();) {
            // Comparing a part with a time asks whether the part covers it.
            if (**it == time) {
                found.push_back(*it);
                if (m_once) {
                    // erase already returns the next element; stepping on as well would skip one.
                    it = m_parts.erase(it);
                    continue;
                }
            }
            ++it;
        }
        lookups.push_back(time);
        return found;
    }
    mutable std::vector<double> lookups;
    std::vector<bool> calls;

private:
    QString m_id;
    // Mutable because search is const in the interface, yet has to remove the parts it hands out
    // once.
    mutable std::vector<SubtitlePartPtr> m_parts;
    bool m_once;
    double m_delay = 0;
    bool m_enabled = false;
};

// Its infos are there from the start, so the model can list them without waiting.
class PlainSource : public SubtitleDataSouce {
public:
    explicit PlainSource(std::vector<SubtitleInfoPtr> infos) : m_infos(std::move(infos)) {}
    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }

private:
    std::vector<SubtitleInfoPtr> m_infos;
};

// A file source that answers every URL with one info named after it, after `wait`.
class FileSource : public CacheSubtitleDataSouce {
public:
    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QUrl> fileURL) override {
        // Noted before the wait, so a search counts as asked even if its answer comes too late to
        // be used.
        asked.push_back(fileURL);
        // Each call uses up one wait from the front, so a test can make the first search slow and
        // the second quick. With none left the search does not suspend.
        const auto wait = waits.empty() ? 0ms : waits.front();
        if (!waits.empty()) waits.erase(waits.begin());
        if (wait > 0ms) co_await QCoro::sleepFor(wait);
        m_infos = {std::make_shared<FakeInfo>(fileURL ? fileURL->fileName() : QStringLiteral("none"))};
        co_return m_infos;
    }
    void addCache(const QUrl& fileURL, const QUrl& downloadURL) override {
        cached.emplace_back(fileURL, downloadURL);
    }
    std::vector<std::optional<QUrl>> asked;
    std::vector<std::chrono::milliseconds> waits;
    std::vector<std::pair<QUrl, QUrl>> cached;

private:
    std::vector<SubtitleInfoPtr> m_infos;
};

// Sets the default sources for the models a test makes, and puts the old ones back.
class WithSources {
public:
    // The old list is copied in the initialiser, before the body replaces it.
    explicit WithSources(std::vector<SubtitleDataSoucePtr> sources) : m_old(subtitleDataSouces()) {
        setSubtitleDataSouces(std::move(sources));
    }
    ~WithSources() { setSubtitleDataSouces(m_old); }

private:
    std::vector<SubtitleDataSoucePtr> m_old;
};

}  // namespace

TEST(SubtitleModel, PartsAtTheCurrentTime) {
    struct Step {
        double time;
        bool changed;
        std::vector<double> starts;  // of the parts shown after the step
    };
    struct Case {
        const char* name;
        std::vector<SubtitlePartPtr> parts;
        bool once;
        double subtitleDelay;
        double infoDelay;
        std::vector<Step> steps;
    };
    // In the first case 10 - 2 - 0.5 = 7.5, which the part from 7 to 8 covers; the part from 9.5
    // to 10.5 would show up if the delays were ignored. In the second the info has already given
    // its part away at time 2, so at 3 and 4 the model must hold on to it by itself, and at 4.5 it
    // lets go and reports a change. In the third the gap at 2.5 empties the list between two
    // parts.
    const Case cases[] = {
        {"both delays move the lookup back: 10 shows what covers 7.5",
         {part(7, 8), part(9.5, 10.5)},
         false,
         2,
         0.5,
         {{10, true, {7}}, {10.05, false, {7}}}},
        {"a part handed out once stays to its end, both ends included",
         {part(1, 4)},
         true,
         0,
         0,
         {{2, true, {1}}, {3, false, {1}}, {4, false, {1}}, {4.5, true, {}}}},
        {"a later part replaces the earlier one",
         {part(1, 2), part(3, 4)},
         false,
         0,
         0,
         {{1.5, true, {1}}, {2.5, true, {}}, {3.5, true, {3}}}},
    };
    for (const Case& c : cases) {
        // A new model per case, so no parts or delays carry over from the one before.
        SubtitleModel model;
        model.setSubtitleDelay(c.subtitleDelay);
        auto info = std::make_shared<FakeInfo>(QStringLiteral("a"), c.parts, c.once);
        info->setDelay(c.infoDelay);
        model.setSelectedSubtitleInfo(info);
        for (const Step& step : c.steps) {
            EXPECT_EQ(model.subtitle(step.time), step.changed) << c.name << " at " << step.time;
            // The parts within a case have different starts, so the start is enough to identify a
            // part.
            std::vector<double> starts;
            for (const auto& p : model.parts()) starts.push_back(p->start);
            EXPECT_EQ(starts, step.starts) << c.name << " at " << step.time;
        }
    }
}

TEST(SubtitleModel, NoSelectionEmptiesThePartsOnceAndEqualTimesCountAsUnchanged) {
    SubtitleModel model;
    auto first =
        std::make_shared<FakeInfo>(QStringLiteral("a"), std::vector{part(1, 3, QStringLiteral("one"))});
    model.setSelectedSubtitleInfo(first);
    ASSERT_TRUE(model.subtitle(2));
    const SubtitlePartPtr shown = model.parts().front();

    // Another subtitle with the same times but another text: nothing is published.
    auto second =
        std::make_shared<FakeInfo>(QStringLiteral("b"), std::vector{part(1, 3, QStringLiteral("two"))});
    model.setSelectedSubtitleInfo(second);
    EXPECT_FALSE(model.subtitle(2));
    // Compares pointers: what is shown is still the part with the text "one", not an equal part of
    // the second subtitle.
    EXPECT_EQ(model.parts().front(), shown);

    model.setSelectedSubtitleInfo(nullptr);
    // The first lookup without a selection removes the old parts and so counts as a change; later
    // ones find nothing left to remove, whatever the time.
    EXPECT_TRUE(model.subtitle(2));
    EXPECT_TRUE(model.parts().empty());
    EXPECT_FALSE(model.subtitle(2));
    EXPECT_FALSE(model.subtitle(5));
}

TEST(SubtitleModel, PublishedTextsTakeTheModelsFontWhenMutable) {
    TextAttributes red;
    red.foregroundColor = QColor(Qt::red);
    // The last argument makes the text mutable, which is the one difference that matters between
    // these two parts.
    auto styled = std::make_shared<SubtitlePart>(0, 5, AttributedText(QStringLiteral("styled"), red, true));
    auto plain = std::make_shared<SubtitlePart>(0, 5, AttributedText(QStringLiteral("plain"), red, false));
    SubtitleModel model;
    model.setSelectedSubtitleInfo(
        std::make_shared<FakeInfo>(QStringLiteral("a"), std::vector{styled, plain}));
    // A static setting shared by all models, so it is saved and put back. It has to be set before
    // the lookup, because the style is applied when the parts are published.
    const bool bold = SubtitleModel::textBold;
    SubtitleModel::textBold = true;
    ASSERT_TRUE(model.subtitle(1));
    SubtitleModel::textBold = bold;
    // Read from the part made above and not from the model: publishing restyles the part's own
    // text in place.
    const TextAttributes& restyled = styled->text()->runs().front().attributes;
    EXPECT_EQ(restyled.font, SubtitleModel::textFont());
    EXPECT_EQ(restyled.fontWeight, 700);
    EXPECT_EQ(restyled.foregroundColor, QColor(Qt::red)) << "other attributes stay";
    EXPECT_FALSE(plain->text()->runs().front().attributes.font) << "a fixed text is left alone";
}

TEST(SubtitleModel, SelectionEnablesAndRecordsRemoteChoicesInTheFirstCache) {
    auto firstCache = std::make_shared<FileSource>();
    auto secondCache = std::make_shared<FileSource>();
    WithSources sources({firstCache, secondCache});
    SubtitleModel model;
    QTemporaryDir dir;
    const QUrl local = QUrl::fromLocalFile(dir.filePath(QStringLiteral("local.srt")));
    // Named, so nothing is fetched before it is enabled (and the server does not exist).
    auto remote = URLSubtitleInfo::make(QStringLiteral("r"), QStringLiteral("remote.srt"),
                                        QUrl(QStringLiteral("http://127.0.0.1:1/remote.srt")));
    auto fake = std::make_shared<FakeInfo>(QStringLiteral("a"));

    model.setSelectedSubtitleInfo(remote);  // no URL yet: nothing is recorded
    // A model without a URL has no video to file the choice under, so the selection above left no
    // record. The new URL then drops that selection.
    model.setUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("video.mp4"))));
    testing_support::spin(20ms);  // the reset clears the selection on the next turn
    EXPECT_FALSE(model.selectedSubtitleInfo());
    // Clearing the selection also has to switch the old info off.
    EXPECT_FALSE(remote->isEnabled());

    // Four selections with a URL set, of which just the remote one is recorded: the local subtitle
    // is already a file, and the fake is no URL subtitle.
    model.setSelectedSubtitleInfo(URLSubtitleInfo::make(local));
    model.setSelectedSubtitleInfo(remote);
    model.setSelectedSubtitleInfo(fake);
    model.setSelectedSubtitleInfo(fake);
    EXPECT_EQ(fake->calls, (std::vector<bool>{true, false, true}))
        << "selecting again disables, then enables";
    EXPECT_FALSE(remote->isEnabled());
    ASSERT_EQ(firstCache->cached.size(), 1u);
    // The record pairs the video's URL with the address the subtitle is downloaded from.
    EXPECT_EQ(firstCache->cached[0].first, *model.url());
    EXPECT_EQ(firstCache->cached[0].second, remote->downloadURL());
    EXPECT_TRUE(secondCache->cached.empty());
}

TEST(SubtitleModel, AUrlResetListsTheSourcesInCompletionOrderAndDropsLateResults) {
    QTemporaryDir dir;
    const QUrl plainUrl = QUrl::fromLocalFile(dir.filePath(QStringLiteral("given.srt")));
    auto plain = std::make_shared<PlainSource>(std::vector<SubtitleInfoPtr>{URLSubtitleInfo::make(plainUrl)});
    auto slow = std::make_shared<FileSource>();
    auto fast = std::make_shared<FileSource>();
    // One wait per search: the first video's slow search takes 200 ms, the one after the URL
    // change 10 ms, so the older answer arrives last.
    slow->waits = {200ms, 10ms};
    fast->waits = {1ms, 1ms};
    WithSources sources({slow, plain, fast});
    // The recognisers are static as well, so the old ones are kept here and restored at the end.
    const auto recognisers = SubtitleModel::audioRecognizes();
    struct Heard : AudioRecognize {
        QString subtitleID() const override { return QStringLiteral("heard"); }
        QString name() const override { return QStringLiteral("heard"); }
        double delay() const override { return 0; }
        void setDelay(double) override {}
        bool isEnabled() const override { return false; }
        void setEnabled(bool) override {}
        std::vector<SubtitlePartPtr> search(double) const override { return {}; }
        void append(const AudioFrame&) override {}
    };
    SubtitleModel::setAudioRecognizes({std::make_shared<Heard>()});

    SubtitleModel model;
    model.setUrl(QUrl::fromLocalFile(dir.filePath(QStringLiteral("first.mp4"))));
    // Checked before the event loop has run, so no file source that waits can have answered yet.
    EXPECT_EQ(names(model.subtitleInfos()), (QStringList{"heard", "given.srt"})) << "plain sources at once";
    // Before the slow search of the first video answers, another video is opened.
    testing_support::spin(30ms);
    model.setUrl(std::nullopt);
    EXPECT_EQ(names(model.subtitleInfos()), (QStringList{"given.srt"})) << "no recogniser without a URL";
    // One info from the plain source and one from each file source.
    ASSERT_TRUE(testing_support::waitUntil([&] { return model.subtitleInfos().size() == 3; }));
    testing_support::spin(300ms);  // the first video's late answer has come by now
    // An entry named first.mp4 would mean that the older search had still reached the list. The
    // fast source's earlier answer must be gone too, since the reset starts the list anew.
    EXPECT_EQ(names(model.subtitleInfos()), (QStringList{"given.srt", "none", "none"}));
    ASSERT_EQ(slow->asked.size(), 2u);
    EXPECT_FALSE(slow->asked[1]) << "file sources are asked with no URL too";
    SubtitleModel::setAudioRecognizes(recognisers);
}

TEST(SubtitleModel, AddingAnInfoGoesBySubtitleID) {
    // No sources, so the list holds nothing but what the test adds.
    WithSources sources({});
    SubtitleModel model;
    model.addSubtitle(SubtitleInfoPtr(std::make_shared<FakeInfo>(QStringLiteral("3"))));
    // A different object with the same ID: the ID decides, not the pointer, and the second one is
    // not added.
    model.addSubtitle(SubtitleInfoPtr(std::make_shared<FakeInfo>(QStringLiteral("3"))));
    model.addSubtitle(SubtitleInfoPtr(std::make_shared<FakeInfo>(QStringLiteral("4"))));
    EXPECT_EQ(names(model.subtitleInfos()), (QStringList{"3", "4"}));
}
