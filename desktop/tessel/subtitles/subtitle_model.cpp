/*
 * Joins the sources' offers into one list and picks the parts to show for a playback time.
 * setUrl() bumps the generation, empties the list and starts the searches; each search carries the
 * generation it started with, and appendWhenFound() adds its result only if that still matches.
 * setSelectedSubtitleInfo() enables the chosen info, which subtitle() then asks for parts,
 * replacing the shown ones only when their times differ. The recogniser list is separate
 * process-wide state under its own mutex.
 */
#include "desktop/tessel/subtitles/subtitle_model.h"

#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include "platform/bloc/fire_and_forget.h"

#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace tessel {

namespace {

// The recognisers are set on the main thread and read by the engine's audio output thread.
struct Recognizes {
    QMutex mutex;
    std::vector<AudioRecognizePtr> list;
    std::atomic<bool> any{false};
};

Recognizes& recognizes() {
    static Recognizes shared;
    return shared;
}

// Compares start and end in order, not object identity, so new part objects with the same times do
// not count as a change; lists of different length differ.
bool sameTimes(const std::vector<SubtitlePartPtr>& a, const std::vector<SubtitlePartPtr>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const SubtitlePartPtr& x, const SubtitlePartPtr& y) { return *x == *y; });
}

// A search's infos, or the source's current ones when the search failed: a failed search adds
// whatever the source still holds.
template <typename Source, typename... Args>
QCoro::Task<std::vector<SubtitleInfoPtr>> infosAfterSearch(std::shared_ptr<Source> source, Args... args) {
    // The coroutine frame holds its own shared pointer to the source, which keeps it alive while
    // the search is suspended, even if the model goes.
    try {
        co_return co_await source->searchSubtitle(std::move(args)...);
    } catch (const std::exception&) {
    }
    co_return source->infos();
}

}  // namespace

template <typename Source, typename... Args>
QCoro::Task<> SubtitleModel::appendWhenFound(QPointer<SubtitleModel> model, uint64_t generation,
                                             std::shared_ptr<Source> source, Args... args) {
    std::vector<SubtitleInfoPtr> found = co_await infosAfterSearch(std::move(source), std::move(args)...);
    // The model may be destroyed or given another video during the wait: a search begun at
    // generation 3 is dropped once setUrl() has made it 4.
    if (model && generation == model->m_generation) model->append(found);
}

SubtitleModel::SubtitleModel() : m_subtitleDataSouces(tessel::subtitleDataSouces()) {}

SubtitleModel::~SubtitleModel() = default;

std::vector<AudioRecognizePtr> SubtitleModel::audioRecognizes() {
    QMutexLocker lock(&recognizes().mutex);
    return recognizes().list;
}

void SubtitleModel::setAudioRecognizes(std::vector<AudioRecognizePtr> list) {
    QMutexLocker lock(&recognizes().mutex);
    recognizes().any = !list.empty();
    recognizes().list = std::move(list);
}

AudioRecognizePtr SubtitleModel::firstEnabledAudioRecognize() {
    // Every audio frame asks: without recognisers that costs one load.
    if (!recognizes().any.load(std::memory_order_relaxed)) return nullptr;
    // The returned shared pointer keeps the recogniser alive after the lock is released, even if
    // the list is replaced meanwhile. isEnabled() runs under the lock, so it must not call back
    // into the list functions.
    QMutexLocker lock(&recognizes().mutex);
    for (const AudioRecognizePtr& recognize : recognizes().list)
        if (recognize->isEnabled()) return recognize;
    return nullptr;
}

TextFont SubtitleModel::textFont() { return TextFont{QString(), textFontSize, 0}; }

std::optional<int> SubtitleModel::textFontWeight() {
    if (textBold) return 700;
    return std::nullopt;
}

void SubtitleModel::append(const std::vector<SubtitleInfoPtr>& infos) {
    if (infos.empty()) return;
    m_subtitleInfos.insert(m_subtitleInfos.end(), infos.begin(), infos.end());
    Q_EMIT subtitleInfosChanged();
}

void SubtitleModel::searchFileSource(const std::shared_ptr<FileURLSubtitleDataSouce>& source) {
    platform::fireAndForget(appendWhenFound(QPointer<SubtitleModel>(this), m_generation, source, m_url),
                            QStringLiteral("subtitle file search"));
}

void SubtitleModel::setUrl(std::optional<QUrl> url) {
    m_url = std::move(url);
    // Comes before the searches below, which take the new value with them; results still under way
    // for the old video then no longer match.
    ++m_generation;
    m_subtitleInfos.clear();
    Q_EMIT subtitleInfosChanged();
    searchSubtitle(std::nullopt, {});
    if (m_url) {
        const std::vector<AudioRecognizePtr> heard = audioRecognizes();
        append(std::vector<SubtitleInfoPtr>(heard.begin(), heard.end()));
    }
    for (const SubtitleDataSoucePtr& source : m_subtitleDataSouces) addSubtitle(source);
    // With this as the context, the callback is dropped if the model is destroyed first.
    QTimer::singleShot(0, this, [this] {
        setParts({});
        setSelectedSubtitleInfo(nullptr);
    });
}

void SubtitleModel::setSelectedSubtitleInfo(SubtitleInfoPtr info) {
    // The signal goes out before either info is switched, so listeners run before the new choice
    // is enabled here. The old one is disabled first: choosing the same info again turns it off
    // and then on.
    SubtitleInfoPtr old = std::move(m_selectedSubtitleInfo);
    m_selectedSubtitleInfo = std::move(info);
    Q_EMIT selectedSubtitleInfoChanged();
    if (old) old->setEnabled(false);
    if (m_selectedSubtitleInfo) m_selectedSubtitleInfo->setEnabled(true);
    if (!m_url) return;
    auto urlInfo = std::dynamic_pointer_cast<URLSubtitleInfo>(m_selectedSubtitleInfo);
    // Only a choice with a download address that is not a local file is remembered, by the first
    // cache source in the list; a cleared selection also ends here.
    if (!urlInfo || urlInfo->downloadURL().isLocalFile()) return;
    for (const SubtitleDataSoucePtr& source : m_subtitleDataSouces) {
        if (auto cache = std::dynamic_pointer_cast<CacheSubtitleDataSouce>(source)) {
            cache->addCache(*m_url, urlInfo->downloadURL());
            return;
        }
    }
}

void SubtitleModel::addSubtitle(const SubtitleInfoPtr& info) {
    const QString id = info->subtitleID();
    if (std::any_of(m_subtitleInfos.begin(), m_subtitleInfos.end(),
                    [&](const SubtitleInfoPtr& listed) { return listed->subtitleID() == id; }))
        return;
    append({info});
}

void SubtitleModel::addSubtitle(const SubtitleDataSoucePtr& dataSouce) {
    if (auto fileSource = std::dynamic_pointer_cast<FileURLSubtitleDataSouce>(dataSouce))
        searchFileSource(fileSource);
    else
        append(dataSouce->infos());
}

void SubtitleModel::searchSubtitle(const std::optional<QString>& query, const QStringList& languages) {
    for (const SubtitleDataSoucePtr& source : m_subtitleDataSouces) {
        auto searching = std::dynamic_pointer_cast<SearchSubtitleDataSouce>(source);
        if (!searching) continue;
        // Read before the new search starts, since that search may replace them. They are matched
        // by object, not by ID, so an info with an equal ID from another source stays listed.
        const std::vector<SubtitleInfoPtr> previous = searching->infos();
        const auto before = m_subtitleInfos.size();
        std::erase_if(m_subtitleInfos, [&](const SubtitleInfoPtr& listed) {
            return std::find(previous.begin(), previous.end(), listed) != previous.end();
        });
        if (m_subtitleInfos.size() != before) Q_EMIT subtitleInfosChanged();
        platform::fireAndForget(
            appendWhenFound(QPointer<SubtitleModel>(this), m_generation, searching, query, languages),
            QStringLiteral("subtitle search"));
    }
}

void SubtitleModel::setParts(std::vector<SubtitlePartPtr> parts) {
    m_parts = std::move(parts);
    Q_EMIT partsChanged();
}

bool SubtitleModel::subtitle(double currentTime) {
    std::vector<SubtitlePartPtr> next;
    if (m_selectedSubtitleInfo) {
        // Positive delays show text later: at 12.0 with delays of 1.5 and 0.5 the source is asked
        // for 10.0.
        const double time = currentTime - m_selectedSubtitleInfo->delay() - m_subtitleDelay;
        next = m_selectedSubtitleInfo->search(time);
        // A source that hands each part out once: what is shown stays until its end.
        if (next.empty())
            std::copy_if(m_parts.begin(), m_parts.end(), std::back_inserter(next),
                         [&](const SubtitlePartPtr& part) { return *part == time; });
    }
    if (sameTimes(next, m_parts)) return false;
    // The font statics are read here, when the shown set changes, not on each call.
    const TextFont font = textFont();
    const std::optional<int> weight = textFontWeight();
    for (const SubtitlePartPtr& part : next) part->applyFont(font, weight);
    setParts(std::move(next));
    return true;
}

}  // namespace tessel
