/*
 * Builds the player's on-screen controls over the engine's picture and keeps them in step with
 * playback. State and time reports from the controller arrive in the two player() methods, which
 * update buttons, spinner, subtitles and menus; clicks, pans and slider moves go the other way,
 * mostly through PlayerView. m_isMaskShow, the lock button's selection and the m_delayItem timer
 * together decide when the controls are seen, while m_isSliderSliding holds back time reports
 * during a drag. Geometry is computed by hand in layoutSubviews. A resource must be set before its
 * definitions can be switched.
 */
#include "desktop/tessel/views/video_player_view.h"

#include "desktop/tessel/controls/click_gesture_recognizer.h"
#include "desktop/tessel/controls/layer_container_view.h"
#include "desktop/tessel/controls/player_tool_bar.h"
#include "desktop/tessel/controls/seek_view.h"
#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/controls/ts_button.h"
#include "desktop/tessel/controls/ui_activity_indicator_view.h"
#include "desktop/tessel/controls/ui_label.h"
#include "desktop/tessel/controls/view_helpers.h"
#include "desktop/tessel/engine/core/format_text.h"
#include "desktop/tessel/engine/core/media_player_protocol.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/subtitles/subtitle_model.h"
#include "desktop/tessel/subtitles/subtitle_part.h"
#include "desktop/tessel/subtitles/text_attributes.h"
#include "desktop/tessel/subtitles/text_shadow.h"
#include "desktop/tessel/views/button_menu.h"
#include "desktop/tessel/views/now_playing_center.h"
#include "desktop/tessel/views/subtitle_back_view.h"
#include "desktop/tessel/views/tessel_layer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPalette>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

namespace tessel {

namespace {

// Pixels. The bottom band holds the tool bar with the slider above it, so it must be at least as
// high as both: a 30-pixel bar and the 30-pixel slider leave 45 of the 105 free above them.
constexpr int kBandHeight = 105;
constexpr int kNavigationBarHeight = 44;
constexpr int kSliderHeight = 30;
constexpr double kShowHideSeconds = 0.3;
// A watermark never jumps more often than this, whatever delay it is given.
constexpr double kShortestWatermarkDelay = 0.1;
const float kPlaybackRates[] = {0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

// Rounds to the nearest millisecond, so 0.3 gives 300. A negative delay becomes 0, which fires on
// the next pass of the event loop.
int delayMilliseconds(double seconds) { return int(std::lround(std::max(0.0, seconds) * 1000.0)); }

QFont playerFont(const QFont& base, double pixels, bool bold) {
    QFont font = base;
    // Qt accepts only pixel sizes above zero, so a tiny or zero size is raised to 1.
    font.setPixelSize(std::max(1, int(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

// The shortest decimal text of `value` that still shows a fraction: 1 is "1.0", 0.75 is "0.75".
template <typename Number>
QString menuDecimalText(Number value) {
    char buffer[64];
    // to_chars writes no terminating null, so the text's length has to come from the end pointer
    // it returns.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? int(end - buffer) : 0);
    // Texts with an exponent, and "inf" and "nan" (caught by their n), stay as they are, since
    // ".0" after them would make no number. A width of 1920 becomes "1920.0".
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')) &&
        !text.contains(QLatin1Char('n')))
        text += QStringLiteral(".0");
    return text;
}

// A uniform draw from 0 to `bound`, both included.
double watermarkDrawUpTo(double bound) {
    // Integers up to 2 to the 53rd convert to double exactly, so no step is rounded before the
    // scaling. Including the top step is what lets the result reach `bound`.
    constexpr quint64 kSteps = quint64(1) << 53;
    std::uniform_int_distribution<quint64> steps(0, kSteps);
    const quint64 step = steps(*QRandomGenerator::system());
    return step == kSteps ? bound : bound * double(step) / double(kSteps);
}

// The subtitle label's shadow: black, nearly opaque, one point right and up, under every run
// that has none of its own.
AttributedText withLabelShadow(const AttributedText& text) {
    TextShadow shadow;
    shadow.offset = QPointF(1, -1);
    shadow.blurRadius = 1;
    shadow.color = QColor(0, 0, 0, 230);
    AttributedText shaded;
    for (const AttributedText::Run& run : text.runs()) {
        TextAttributes attributes = run.attributes;
        if (!attributes.shadow) attributes.shadow = shadow;
        shaded.append(run.text, attributes);
    }
    // The runs carry just text and attributes, so the flag of the whole text has to be copied
    // separately.
    shaded.setMutable(text.isMutable());
    return shaded;
}

QString playerMenuTitle(const char* key) { return QCoreApplication::translate("TesselPlayer", key); }

void styleRoundPlayerButton(TSButton* button, PlayerButtonType type, const char* normal,
                            const char* selected) {
    setBackgroundColor(button, QColor(0, 0, 0, 128));
    // Half of the 64-pixel side set below, which makes the button a circle. Change the two
    // together.
    setCornerRadius(button, 32);
    button->setFont(playerFont(button->font(), 16, false));
    button->setTag(int(type));
    button->setImage(systemImage(QString::fromLatin1(normal)), ControlState::normal);
    button->setImage(systemImage(QString::fromLatin1(selected)), ControlState::selected);
    button->setContentTintColor(QColor(Qt::white));
    button->resize(64, 64);
}

}  // namespace

// The widgets made here without a parent get one in setupUIComponents, either directly or by being
// added to a layout, and from then on Qt deletes them with that parent.
VideoPlayerView::VideoPlayerView(QWidget* parent)
    : PlayerView(parent),
      m_bottomMaskView(new LayerContainerView),
      m_topMaskView(new LayerContainerView),
      m_backwardButton(new TSButton),
      m_forwardButton(new TSButton),
      m_contentOverlayView(new QWidget(this)),
      m_controllerView(new QWidget(this)),
      m_navigationBar(new QWidget),
      m_titleLabel(new UILabel),
      m_watermarkLabel(new UILabel),
      m_subtitleLabel(new UILabel),
      m_subtitleBackView(new SubtitleBackView),
      m_loadingIndector(new UIActivityIndicatorView),
      m_seekToView(new SeekView),
      m_replayButton(new TSButton),
      m_lockButton(new TSButton) {
    setFocusPolicy(Qt::StrongFocus);
    // Where the picture does not reach (before the first frame, beside a narrower video) the
    // player is black.
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    setupUIComponents();
}

VideoPlayerView::~VideoPlayerView() { stopWatermark(); }

// The button's selection is the lock state itself; there is no second flag to keep in step with
// it.
bool VideoPlayerView::isLock() const { return m_lockButton->isSelected(); }

bool VideoPlayerView::isAutoHidePending() const { return m_delayItem && m_delayItem->isActive(); }

void VideoPlayerView::setupUIComponents() {
    m_contentOverlayView->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QList<QColor> shade{QColor(Qt::transparent), QColor(0, 0, 0, 128)};
    m_topMaskView->setColors(shade);
    m_topMaskView->setStartPoint(QPointF(0, 0));
    m_topMaskView->setEndPoint(QPointF(0, 1));
    m_bottomMaskView->setColors(shade);
    m_bottomMaskView->setStartPoint(QPointF(0, 1));
    m_bottomMaskView->setEndPoint(QPointF(0, 0));
    m_topMaskView->setVisible(PlayerViewOptions::topBarShowInCase == TesselTopBarShowCase::always);

    m_loadingIndector->setParent(m_controllerView);
    m_loadingIndector->hide();
    // Shown by the watermark's setup.
    m_watermarkLabel->setParent(m_controllerView);
    m_watermarkLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_watermarkLabel->hide();

    m_navigationBar->setParent(m_topMaskView);
    auto* navigationRow = new QHBoxLayout(m_navigationBar);
    navigationRow->setContentsMargins(0, 0, 0, 0);
    navigationRow->addWidget(m_titleLabel);
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setFont(playerFont(m_titleLabel->font(), 16, false));

    PlayerToolBar* bar = toolBar();
    bar->setParent(m_bottomMaskView);
    bar->show();
    // The slider is taken out of the bar and becomes the band's own child, so layoutSubviews can
    // place it above the bar at its own width. setParent hides a widget, hence the show calls.
    bar->timeSlider()->setParent(m_bottomMaskView);
    bar->timeSlider()->show();
    bar->timeSlider()->setDelegate(this);

    m_seekToView->setParent(m_controllerView);
    m_seekToView->hide();
    m_replayButton->setParent(m_controllerView);
    styleRoundPlayerButton(m_replayButton, PlayerButtonType::replay, "play.fill", "arrow.counterclockwise");
    m_replayButton->addTarget(
        this, [this](TSButton* button) { PlayerView::onButtonPressed(button); },
        ControlEvents::primaryAction);
    styleRoundPlayerButton(m_lockButton, PlayerButtonType::lock, "lock.open", "lock");
    m_lockButton->addTarget(
        this, [this](TSButton* button) { PlayerView::onButtonPressed(button); },
        ControlEvents::primaryAction);
    m_lockButton->setParent(m_controllerView);
    m_lockButton->hide();
    m_topMaskView->setParent(m_controllerView);
    m_bottomMaskView->setParent(m_controllerView);

    for (TSButton* button :
         {bar->playButton(), bar->playbackRateButton(), bar->definitionButton(), bar->audioSwitchButton(),
          bar->videoSwitchButton(), bar->srtButton(), bar->pipButton()})
        button->setContentTintColor(QColor(Qt::white));
    QHBoxLayout* row = bar->row();
    row->setSpacing(10);
    // A wide item gets 10 pixels more after it, on top of the row's own spacing, which sets the
    // groups of buttons apart.
    const auto arrange = [&](QWidget* item, bool wide) {
        bar->addArrangedSubview(item);
        if (wide) row->addSpacing(10);
    };
    arrange(bar->playButton(), false);
    arrange(bar->timeLabel(), true);
    arrange(bar->playbackRateButton(), true);
    arrange(bar->definitionButton(), true);
    arrange(bar->audioSwitchButton(), false);
    arrange(bar->videoSwitchButton(), false);
    arrange(bar->srtButton(), true);
    arrange(bar->pipButton(), false);
    auto* seekButtons = new QWidget;
    auto* seekRow = new QHBoxLayout(seekButtons);
    seekRow->setContentsMargins(0, 0, 0, 0);
    seekRow->setSpacing(10);
    seekRow->addWidget(m_backwardButton);
    seekRow->addWidget(m_forwardButton);
    arrange(seekButtons, false);
    setupSeekingButtons();

    layoutSubviews();
    customizeUIComponents();

    // The subtitle box lies over the controls and the watermark.
    m_subtitleLabel->setNumberOfLines(0);
    m_subtitleLabel->setTextAlignment(Qt::AlignCenter);
    updateSrt();
    setCornerRadius(m_subtitleBackView, 2);
    m_subtitleLabel->setParent(m_subtitleBackView);
    m_subtitleBackView->setParent(this);
    m_subtitleBackView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_subtitleBackView->hide();
    // A second pass, because the subtitle box has its parent only now and its size depends on the
    // font that updateSrt gave the label.
    layoutSubviews();
}

void VideoPlayerView::setupSeekingButtons() {
    // The two pictures show the number 10, which is the step in seconds of backwardButtonTapped
    // and forwardButtonTapped. A different step needs other pictures.
    m_backwardButton->setImage(systemImage(QStringLiteral("gobackward.10")), ControlState::normal);
    m_backwardButton->setContentTintColor(QColor(Qt::white));
    m_backwardButton->addTarget(
        this, [this](TSButton*) { backwardButtonTapped(); }, ControlEvents::touchEnded);
    m_forwardButton->setImage(systemImage(QStringLiteral("goforward.10")), ControlState::normal);
    m_forwardButton->setContentTintColor(QColor(Qt::white));
    m_forwardButton->addTarget(
        this, [this](TSButton*) { forwardButtonTapped(); }, ControlEvents::touchEnded);
}

void VideoPlayerView::customizeUIComponents() {
    m_tapGesture = new ClickGestureRecognizer(m_controllerView);
    m_doubleTapGesture = new ClickGestureRecognizer(m_controllerView);
    m_tapGesture->setNumberOfTapsRequired(1);
    m_tapGesture->addTarget(this, [this](ClickGestureRecognizer* gesture) { tapGestureAction(gesture); });
    m_doubleTapGesture->setNumberOfTapsRequired(2);
    m_doubleTapGesture->addTarget(this, [this](ClickGestureRecognizer*) { doubleTapGestureAction(); });
    // A single click answers once no second click followed it.
    m_tapGesture->require(m_doubleTapGesture);
}

// Copies the shared subtitle style into this view, so a later change of those values shows only
// after another call. It doesn't resize the box; layoutSubtitleBox does that with the next part or
// the next resize.
void VideoPlayerView::updateSrt() {
    m_subtitleLabel->setFont(
        playerFont(m_subtitleLabel->font(), SubtitleModel::textFontSize, SubtitleModel::textBold));
    m_subtitleLabel->setTextColor(SubtitleModel::textColor);
    setBackgroundColor(m_subtitleBackView, SubtitleModel::textBackgroundColor);
}

bool VideoPlayerView::event(QEvent* event) {
    // Taken from its parent, the view stops its watermark.
    if (event->type() == QEvent::ParentChange && !parentWidget()) stopWatermark();
    return PlayerView::event(event);
}

void VideoPlayerView::resizeEvent(QResizeEvent* event) {
    PlayerView::resizeEvent(event);
    layoutSubviews();
}

// Places the controls from the current size, so it can be called at any time and as often as
// needed. Bar and slider are placed in the bottom band's coordinates: with a bar 30 high, the bar
// starts at 105 - 30 = 75 and the slider at 75 - 30 = 45. Widths are held at 0 or more for a view
// narrower than its margins.
void VideoPlayerView::layoutSubviews() {
    const int width = this->width();
    const int height = this->height();
    m_contentOverlayView->setGeometry(rect());
    m_controllerView->setGeometry(rect());
    // A picture that now sits in another parent is left alone, since its geometry is then in that
    // parent's coordinates.
    if (m_engineView && m_engineView->parentWidget() == this) m_engineView->setGeometry(rect());

    m_topMaskView->setGeometry(0, 0, width, kBandHeight);
    m_navigationBar->setGeometry(15, 0, std::max(0, width - 30), kNavigationBarHeight);
    m_bottomMaskView->setGeometry(0, height - kBandHeight, width, kBandHeight);
    PlayerToolBar* bar = toolBar();
    const int barHeight = std::max({bar->sizeHint().height(), bar->minimumHeight(), 30});
    bar->setGeometry(10, kBandHeight - barHeight, std::max(0, width - 25), barHeight);
    bar->timeSlider()->setGeometry(15, kBandHeight - barHeight - kSliderHeight, std::max(0, width - 30),
                                   kSliderHeight);

    // An invalid size hint would give the spinner a negative size, so a square of 110 takes its
    // place.
    const QSize spinner =
        m_loadingIndector->sizeHint().isValid() ? m_loadingIndector->sizeHint() : QSize(110, 110);
    m_loadingIndector->setGeometry((width - spinner.width()) / 2, (height - spinner.height()) / 2,
                                   spinner.width(), spinner.height());
    m_seekToView->setGeometry((width - 100) / 2, (height - 40) / 2, 100, 40);
    m_replayButton->move((width - m_replayButton->width()) / 2, (height - m_replayButton->height()) / 2);
    m_lockButton->move(22, (height - m_lockButton->height()) / 2);
    layoutWatermark();
    layoutSubtitleBox();
}

void VideoPlayerView::layoutWatermark() {
    // Until its first random move the label keeps to the lower left corner. After that its
    // position belongs to moveWatermarkRandomly, and a resize must not pull it back.
    if (!m_watermarkMoved) m_watermarkLabel->move(0, m_controllerView->height() - m_watermarkLabel->height());
}

// Sizes the box around its text and picture, centres it and keeps it 5 pixels above the bottom
// edge. In a view of 640 by 360, a text of 300 by 24 gives a box of 320 by 28 at x 160 and y 327.
// Call it after the label or the image changes, as both sizes feed into it.
void VideoPlayerView::layoutSubtitleBox() {
    const int widest = std::max(0, width() - 10);
    const QSize text = m_subtitleLabel->sizeHint();
    int labelWidth = std::min(text.width(), std::max(0, widest - 20));
    // Only a text too wide for its line is measured again, for the height it needs once wrapped.
    int labelHeight = text.width() > labelWidth && m_subtitleLabel->hasHeightForWidth()
                          ? m_subtitleLabel->heightForWidth(labelWidth)
                          : text.height();
    QSize box(labelWidth + 20, labelHeight + 4);
    const QImage& image = m_subtitleBackView->image();
    if (!image.isNull()) {
        // The image is bounded by its own size as well as by the width and half the view's height,
        // so it is shrunk but never enlarged. In a view of 640 by 360, an image of 1260 by 200 is
        // bounded to 630 by 180 and, with its proportions kept, ends as 630 by 100.
        const QSize picture = image.size().boundedTo(QSize(widest, std::max(1, height() / 2)));
        box = box.expandedTo(image.size().scaled(picture, Qt::KeepAspectRatio));
    }
    box.setWidth(std::min(box.width(), widest));
    m_subtitleBackView->setGeometry((width() - box.width()) / 2, height() - 5 - box.height(), box.width(),
                                    box.height());
    m_subtitleLabel->setGeometry(10, 2, std::max(0, box.width() - 20), std::max(0, box.height() - 4));
}

// --- resource and definitions ------------------------------------------------------------------

void VideoPlayerView::set(std::shared_ptr<TesselResource> resource, int definitionIndex, bool isSetUrl) {
    if (!resource || resource->definitions().empty() || definitionIndex < 0) {
        TSLog(LogLevel::warning,
              [] { return "A resource without definitions, or a negative index, is not played"; });
        return;
    }
    const int count = int(resource->definitions().size());
    // An index past the end means the last definition: 5 of 3 definitions plays number 2.
    const int index = std::min(definitionIndex, count - 1);
    // Assigned directly, because setCurrentDefinition would look the title up in m_resource, which
    // still holds the previous resource here.
    m_currentDefinition = index;
    const TesselResourceDefinition& definition = resource->definitions()[size_t(index)];
    // With isSetUrl false the resource and its labels change, but the URL is not passed on for
    // playing.
    if (isSetUrl) PlayerView::set(definition.url, definition.options);
    const QString label = definition.definition;
    setResource(std::move(resource));
    toolBar()->definitionButton()->setTitle(label, ControlState::normal);
}

void VideoPlayerView::setCurrentDefinition(int index) {
    m_currentDefinition = index;
    // A negative index turns into a huge size_t, so this one comparison rejects both ends and the
    // title stays as it was.
    if (m_resource && size_t(index) < m_resource->definitions().size())
        toolBar()->definitionButton()->setTitle(m_resource->definitions()[size_t(index)].definition,
                                                ControlState::normal);
}

void VideoPlayerView::setResource(std::shared_ptr<TesselResource> resource) {
    const std::shared_ptr<TesselResource> old = std::exchange(m_resource, std::move(resource));
    // A resource with the same definitions as the last one replaces the pointer but refreshes
    // nothing: title, subtitle box and controls keep their state.
    if (!m_resource || (old && old->definitions() == m_resource->definitions())) return;
    if (const auto& source = m_resource->subtitleDataSouce()) srtControl().addSubtitle(source);
    clearSubtitleBox();
    m_titleLabel->setText(m_resource->name());
    // With a single definition there is nothing to switch to, so the button is hidden.
    toolBar()->definitionButton()->setHidden(m_resource->definitions().size() < 2);
    autoFadeOutViewWithAnimation();
    setIsMaskShow(true);
    const auto& info = m_resource->nowPlayingInfo();
    NowPlayingCenter::shared().setNowPlayingInfo(info ? std::optional<QVariantMap>(info->nowPlayingInfo())
                                                      : std::nullopt);
}

void VideoPlayerView::change(int definitionIndex) {
    if (!m_resource || m_resource->definitions().empty() || definitionIndex < 0) return;
    TesselLayer* layer = playerLayer();
    // Read before PlayerView::set below puts the new URL in place of the one being played. A video
    // that has played to its end counts as 0, so the other definition starts from the beginning
    // and no seek is made.
    const double keep =
        layer && layer->state() != TesselState::playedToTheEnd ? layer->player().currentPlaybackTime() : 0;
    setCurrentDefinition(std::min(definitionIndex, int(m_resource->definitions().size()) - 1));
    const TesselResourceDefinition& definition = m_resource->definitions()[size_t(m_currentDefinition)];
    PlayerView::set(definition.url, definition.options);
    if (keep > 0) PlayerView::seek(keep, {});
}

void VideoPlayerView::set(const QUrl& url, std::shared_ptr<TSOptions> options) {
    set(std::make_shared<TesselResource>(url, std::move(options), QString(), std::nullopt, std::nullopt,
                                         std::nullopt),
        0, true);
}

// --- the controller's reports ------------------------------------------------------------------

void VideoPlayerView::setPlayerLayer(std::unique_ptr<TesselLayer> layer) {
    // The old engine's picture leaves with its engine, which owns it.
    if (m_engineView) m_engineView->hide();
    // Cleared before the new controller arrives, so that attachEngineView doesn't take the old
    // picture for the one already in place.
    m_engineView = nullptr;
    PlayerView::setPlayerLayer(std::move(layer));
    attachEngineView();
}

// Puts the current engine's picture into this view, below the content overlay. It does nothing
// when there is no picture yet or when the same one is already in place, which is why each state
// report can call it.
void VideoPlayerView::attachEngineView() {
    TesselLayer* layer = playerLayer();
    QWidget* picture = layer ? layer->player().view() : nullptr;
    if (!picture || (picture == m_engineView && picture->parentWidget() == this)) return;
    m_engineView = picture;
    picture->setParent(this);
    // stackUnder works only between children of one parent, so it has to follow setParent.
    // setParent also hides the picture, so show comes last.
    picture->stackUnder(m_contentOverlayView);
    picture->setGeometry(rect());
    picture->show();
}

void VideoPlayerView::player(TesselLayer& layer, TesselState state) {
    // The engine makes its picture once it knows the video.
    attachEngineView();
    PlayerView::player(layer, state);
    switch (state) {
        case TesselState::initialized:
        case TesselState::preparing:
            break;
        case TesselState::readyToPlay: {
            PlayerToolBar* bar = toolBar();
            bar->timeSlider()->setIsPlayable(true);
            MediaPlayerProtocol& engine = layer.player();
            // Offered from two tracks up; with one or none there is nothing to switch.
            bar->videoSwitchButton()->setHidden(engine.tracks(MediaType::video).size() < 2);
            bar->audioSwitchButton()->setHidden(engine.tracks(MediaType::audio).size() < 2);
            buildMenusForButtons();
            if (engine.subtitleDataSouce()) scheduleEmbeddedSubtitles(layer);
            break;
        }
        case TesselState::buffering:
        case TesselState::bufferFinished:
            // From here on setIsMaskShow fades the replay button along with the other controls.
            // Before the first playback it leaves that button's opacity alone.
            m_isPlayed = true;
            m_replayButton->hide();
            m_replayButton->setSelected(false);
            if (state == TesselState::buffering) {
                m_loadingIndector->show();
                m_loadingIndector->startAnimating();
            } else {
                m_loadingIndector->hide();
                m_loadingIndector->stopAnimating();
                // The countdown to hiding starts again once buffering is over.
                autoFadeOutViewWithAnimation();
            }
            break;
        case TesselState::paused:
        case TesselState::playedToTheEnd:
        case TesselState::error:
            m_loadingIndector->hide();
            m_loadingIndector->stopAnimating();
            m_replayButton->show();
            hideSeekToView();
            cancelAutoHide();
            setIsMaskShow(true);
            // Selection switches the button to its restart picture. After a pause or an error it
            // keeps the selection it had, which is the play picture once playback has run, because
            // buffering clears it.
            if (state == TesselState::playedToTheEnd) m_replayButton->setSelected(true);
            break;
    }
}

void VideoPlayerView::player(TesselLayer& layer, double currentTime, double totalTime) {
    // During a drag the reported time would pull the slider and the time text away from the user's
    // position, so reports are dropped until the drag ends. Subtitles stand still for that time
    // too.
    if (m_isSliderSliding) return;
    PlayerView::player(layer, currentTime, totalTime);
    showSubtitleParts();
}

// Looks for the engine's own subtitles one second after it is ready, then adds them to the
// subtitle menu. With this view as the timer's context, a destroyed view means the callback never
// runs.
void VideoPlayerView::scheduleEmbeddedSubtitles(TesselLayer& layer) {
    QPointer<TesselLayer> weakLayer(&layer);
    QTimer::singleShot(1000, this, [this, weakLayer] {
        // The source belongs to the engine: a controller replaced meanwhile took it along.
        if (!weakLayer || weakLayer != playerLayer()) return;
        SubtitleDataSouce* source = weakLayer->player().subtitleDataSouce();
        if (!source) return;
        SubtitleModel& model = srtControl();
        // The deleter does nothing because the engine owns the source; an ordinary one would
        // delete it a second time.
        model.addSubtitle(SubtitleDataSoucePtr(source, [](SubtitleDataSouce*) {}));
        // A subtitle that is already selected is kept. Otherwise, if the options ask for it, the
        // first enabled one is taken, or none when no entry is enabled.
        if (!model.selectedSubtitleInfo() && weakLayer->options() &&
            weakLayer->options()->autoSelectEmbedSubtitle) {
            const auto& infos = model.subtitleInfos();
            const auto enabled = std::find_if(infos.begin(), infos.end(),
                                              [](const SubtitleInfoPtr& info) { return info->isEnabled(); });
            model.setSelectedSubtitleInfo(enabled != infos.end() ? *enabled : nullptr);
        }
        toolBar()->srtButton()->setHidden(model.subtitleInfos().empty());
        // The menus were built before this source was added, so they are built again to list its
        // entries.
        buildMenusForButtons();
    });
}

// --- subtitles ---------------------------------------------------------------------------------

void VideoPlayerView::clearSubtitleBox() {
    m_subtitleBackView->hide();
    m_subtitleBackView->setImage(QImage());
    m_subtitleLabel->setAttributedText(AttributedText());
}

void VideoPlayerView::showSubtitleParts() {
    SubtitleModel& model = srtControl();
    // False leaves the box exactly as it is. True with no parts clears it, and true with parts
    // redraws it.
    if (!model.subtitle(toolBar()->currentTime())) return;
    // Of parts shown at the same time only the first is drawn.
    if (model.parts().empty()) {
        clearSubtitleBox();
        return;
    }
    const SubtitlePartPtr& part = model.parts().front();
    // Image and text are both replaced, even by empty values, so a text part doesn't keep the
    // picture of the part before it, nor a picture part the old text. The layout follows because
    // it measures both.
    m_subtitleBackView->setImage(part->image);
    m_subtitleLabel->setAttributedText(part->text() ? withLabelShadow(*part->text()) : AttributedText());
    layoutSubtitleBox();
    m_subtitleBackView->show();
    m_subtitleBackView->raise();
}

// --- buttons -----------------------------------------------------------------------------------

void VideoPlayerView::onButtonPressed(PlayerButtonType type, TSButton* button) {
    // Using any button restarts the countdown, so the controls don't vanish between two presses.
    autoFadeOutViewWithAnimation();
    PlayerView::onButtonPressed(type, button);
    if (type == PlayerButtonType::pictureInPicture)
        if (TesselLayer* layer = playerLayer()) layer->setIsPipActive(!layer->isPipActive());
}

void VideoPlayerView::backwardButtonTapped() {
    TesselLayer* layer = playerLayer();
    if (!layer) {
        TSLog(LogLevel::info, [] { return "Seeking  Current playback time is nil."; });
        return;
    }
    // From 25 s this goes to 15 s; from 8 s the target would be -2, so it goes to 1 s.
    const double target = layer->player().currentPlaybackTime() - 10;
    // Never back to 0 itself: the start is 1 s.
    PlayerView::seek(target > 0 ? target : 1.0, {});
}

void VideoPlayerView::forwardButtonTapped() {
    TesselLayer* layer = playerLayer();
    if (!layer) return;
    MediaPlayerProtocol& engine = layer->player();
    // Held at the duration: from 95 s in a video of 100 s the target is 100, not 105.
    PlayerView::seek(std::min(engine.currentPlaybackTime() + 10, engine.duration()), {});
}

void VideoPlayerView::resetPlayer() {
    PlayerView::resetPlayer();
    // Forgotten, not cancelled: a pending hide still happens.
    m_delayItem = nullptr;
    toolBar()->reset();
    setIsMaskShow(false);
    m_loadingIndector->hide();
    m_loadingIndector->stopAnimating();
    m_replayButton->setSelected(false);
    m_replayButton->show();
    hideSeekToView();
    m_isPlayed = false;
    m_lockButton->setSelected(false);
}

// Fills the button menus from the state at the time of the call, so it must run again when tracks,
// definitions or subtitles change. The menu callbacks hold a QPointer to the view and look up the
// controller when they run, so a choice made late reaches the current engine or does nothing.
void VideoPlayerView::buildMenusForButtons() {
    PlayerToolBar* bar = toolBar();
    QPointer<VideoPlayerView> weak(this);
    TesselLayer* layer = playerLayer();

    std::vector<TesselResourceDefinition> definitions;
    std::optional<TesselResourceDefinition> currentDefinition;
    if (m_resource) {
        definitions = m_resource->definitions();
        // An index outside the list leaves the menu without a current entry.
        if (size_t(m_currentDefinition) < definitions.size())
            currentDefinition = definitions[size_t(m_currentDefinition)];
    }
    setMenu<TesselResourceDefinition>(
        bar->definitionButton(), playerMenuTitle("video quality"), currentDefinition, definitions, false,
        [](const TesselResourceDefinition& definition) { return definition.definition; },
        [weak](std::optional<TesselResourceDefinition> chosen) {
            if (!weak || !chosen || !weak->m_resource) return;
            const auto& listed = weak->m_resource->definitions();
            // The choice is looked up by URL in the resource held now, because it may have been
            // replaced since the menu was built. A definition that is no longer listed is ignored;
            // of two with the same URL, the first is taken.
            const auto match =
                std::find_if(listed.begin(), listed.end(),
                             [&](const TesselResourceDefinition& item) { return item.url == chosen->url; });
            if (match != listed.end()) weak->change(int(match - listed.begin()));
        });

    using Track = std::shared_ptr<MediaPlayerTrack>;
    // Builds the menu for one type of track and marks the first enabled track as current. Without
    // a controller the list is empty.
    const auto trackMenu = [&](TSButton* button, MediaType type, const char* title,
                               std::function<QString(const Track&)> titleFunc) {
        std::vector<Track> tracks = layer ? layer->player().tracks(type) : std::vector<Track>{};
        std::optional<Track> current;
        const auto enabled =
            std::find_if(tracks.begin(), tracks.end(), [](const Track& track) { return track->isEnabled(); });
        if (enabled != tracks.end()) current = *enabled;
        setMenu<Track>(button, playerMenuTitle(title), current, tracks, false, titleFunc,
                       [weak](std::optional<Track> chosen) {
                           if (weak && chosen && weak->playerLayer())
                               weak->playerLayer()->player().select(*chosen);
                       });
    };
    trackMenu(bar->videoSwitchButton(), MediaType::video, "switch video", [](const Track& track) {
        const QSizeF size = track->naturalSize();
        // A track named "Main" of 1920 by 1080 reads "Main 1920.0x1080.0".
        return QString::fromStdString(track->name()) + QLatin1Char(' ') + menuDecimalText(size.width()) +
               QLatin1Char('x') + menuDecimalText(size.height());
    });
    trackMenu(bar->audioSwitchButton(), MediaType::audio, "switch audio",
              [](const Track& track) { return QString::fromStdString(track->description()); });

    const std::vector<float> rates(std::begin(kPlaybackRates), std::end(kPlaybackRates));
    setMenu<float>(
        bar->playbackRateButton(), playerMenuTitle("speed"), layer ? layer->player().playbackRate() : 1.0f,
        rates, false, [](const float& rate) { return menuDecimalText(rate) + QStringLiteral(" x"); },
        [weak](std::optional<float> chosen) {
            if (weak && chosen && weak->playerLayer()) weak->playerLayer()->player().setPlaybackRate(*chosen);
        });

    SubtitleModel& model = srtControl();
    std::optional<SubtitleInfoPtr> selected;
    if (model.selectedSubtitleInfo()) selected = model.selectedSubtitleInfo();
    setMenu<SubtitleInfoPtr>(
        bar->srtButton(), playerMenuTitle("subtitle"), selected, model.subtitleInfos(), true,
        [](const SubtitleInfoPtr& info) { return info->name(); },
        [weak](std::optional<SubtitleInfoPtr> chosen) {
            // An empty choice turns subtitles off here, whereas the other menus ignore one.
            if (weak) weak->srtControl().setSelectedSubtitleInfo(chosen ? *chosen : nullptr);
        });
}

// --- showing and hiding the controls -----------------------------------------------------------

void VideoPlayerView::setIsMaskShow(bool show) {
    m_isMaskShow = show;
    // While locked the bands stay out of sight whatever is asked; the lock button still follows
    // `show`, so the user can reach it to unlock.
    const bool bands = show && !isLock();
    // Faded-out bands are hidden, not only transparent: their time and slider change ten times a
    // second, and each repaint recomposes the whole window over the video; nor does a click land
    // on a button nobody sees.
    if (bands) {
        // Shown before the fade starts, since a hidden widget would not be seen fading in.
        m_bottomMaskView->show();
        m_topMaskView->setVisible(PlayerViewOptions::topBarShowInCase == TesselTopBarShowCase::always);
    }
    QPointer<VideoPlayerView> self(this);
    animate(
        kShowHideSeconds,
        [&] {
            // Until something has played, the replay button is the way to start, so it does not
            // fade out with the rest.
            if (m_isPlayed) setAlpha(m_replayButton, show ? 1 : 0);
            setAlpha(m_lockButton, show ? 1 : 0);
            setAlpha(m_topMaskView, bands ? 1 : 0);
            setAlpha(m_bottomMaskView, bands ? 1 : 0);
            if (PlayerControllerDelegate* outward = delegate()) outward->playerView(show);
            layoutIfNeeded(this);
        },
        [self](bool) {
            // Judged by the state when the fade ends, not when it began: if the controls were
            // shown again meanwhile, hiding the bands now would take them away. Locking during the
            // fade hides them all the same.
            if (!self || (self->m_isMaskShow && !self->isLock())) return;
            self->m_topMaskView->hide();
            self->m_bottomMaskView->hide();
        });
    // Showing the controls starts their countdown anew; hiding them needs none.
    if (show) autoFadeOutViewWithAnimation();
}

// Starts the countdown after which the controls hide. Cancelling the previous timer first means
// that repeated calls put the moment off instead of adding timers. When playback isn't running
// nothing is started, so the controls stay.
void VideoPlayerView::autoFadeOutViewWithAnimation() {
    cancelAutoHide();
    // The play button's selection stands for running playback.
    if (!toolBar()->playButton()->isSelected()) return;
    auto* hide = new QTimer(this);
    hide->setSingleShot(true);
    connect(hide, &QTimer::timeout, this, [this, hide] {
        hide->deleteLater();
        // The member may be empty or hold a newer timer by now, because resetPlayer lets go of a
        // running one. Clearing it without the check would leave that newer timer impossible to
        // cancel.
        if (m_delayItem == hide) m_delayItem = nullptr;
        setIsMaskShow(false);
    });
    m_delayItem = hide;
    hide->start(delayMilliseconds(PlayerViewOptions::animateDelayTimeInterval));
}

void VideoPlayerView::cancelAutoHide() {
    if (!m_delayItem) return;
    m_delayItem->stop();
    m_delayItem->deleteLater();
    m_delayItem = nullptr;
}

void VideoPlayerView::tapGestureAction(ClickGestureRecognizer*) { setIsMaskShow(!m_isMaskShow); }

void VideoPlayerView::doubleTapGestureAction() {
    // Sends the play button's own action, so a double click takes the same path as a press on that
    // button.
    toolBar()->playButton()->sendActions(ControlEvents::primaryAction);
    setIsMaskShow(true);
}

void VideoPlayerView::panGestureBegan(QPointF, TSPanDirection direction) {
    // The pan counts on from the slider's position, and panGestureChanged adds to this value with
    // each movement. Without a known duration there is no scale to move along.
    if (direction == TSPanDirection::horizontal && toolBar()->totalTime() > 0)
        tmpPanValue = toolBar()->timeSlider()->floatValue();
}

void VideoPlayerView::panGestureChanged(QPointF velocity, TSPanDirection direction) {
    if (direction != TSPanDirection::horizontal || !PlayerViewOptions::enablePlaytimeGestures) return;
    // Stops time reports from overwriting the time that the pan is showing.
    m_isSliderSliding = true;
    const float total = float(toolBar()->totalTime());
    if (!(total > 0)) return;
    // Each movement adds a share of the total time, and the sum is held between 0 and the total,
    // so panning past either end stops there.
    tmpPanValue += panValue(velocity, direction, float(toolBar()->currentTime()), total);
    tmpPanValue = std::min(tmpPanValue, total);
    if (tmpPanValue <= 0) tmpPanValue = 0;
    showSeekToView(tmpPanValue, velocity.x() > 0);
}

// Turns a pan's speed into a step. Horizontally it is in seconds and at most 1% of the total: in a
// video of 600 s, a speed of 1000 gives about 2.3 s, and from about 2621 up the step stays at 6 s.
// Vertically the sign is turned round, since y grows downwards: -1024, an upward pan, gives 0.1.
float VideoPlayerView::panValue(QPointF velocity, TSPanDirection direction, float, float totalTime) {
    if (direction == TSPanDirection::horizontal)
        return std::clamp(float(velocity.x()) / 262144.0f, -0.01f, 0.01f) * totalTime;
    return float(velocity.y()) / -10240.0f;
}

void VideoPlayerView::panGestureEnded() {
    if (scrollDirection != TSPanDirection::horizontal || !PlayerViewOptions::enablePlaytimeGestures) return;
    hideSeekToView();
    m_isSliderSliding = false;
    // Handed on as a slider release, so a pan ends on the same path as a drag of the slider. The
    // gathered value is cleared only after it has been passed on.
    slider(tmpPanValue, ControlEvents::touchEnded);
    tmpPanValue = 0;
}

void VideoPlayerView::showSeekToView(double second, bool isAdd) {
    // Runs with each movement of a pan, so the controls stay up and their countdown keeps starting
    // over.
    setIsMaskShow(true);
    m_seekToView->show();
    m_seekToView->raise();
    toolBar()->setCurrentTime(second);
    // Rounded up to whole seconds: 61.2 is shown as 62 s, while the tool bar is given the exact
    // value.
    m_seekToView->set(toString(int64_t(std::ceil(second)), toolBar()->timeType()), isAdd);
}

void VideoPlayerView::hideSeekToView() { m_seekToView->hide(); }

void VideoPlayerView::slider(double value, ControlEvents event) {
    switch (event) {
        case ControlEvents::touchBegan:
            // Nothing is passed on yet; the flag alone keeps time reports away from the slider
            // until the release.
            m_isSliderSliding = true;
            break;
        case ControlEvents::touchEnded:
            autoFadeOutViewWithAnimation();
            PlayerView::slider(value, event);
            // Lowered only after the release has been handled, so that no time report moves the
            // slider before that.
            m_isSliderSliding = false;
            break;
        case ControlEvents::valueChanging:
            // The controls must not hide under a moving slider. The countdown starts again at the
            // release.
            cancelAutoHide();
            PlayerView::slider(value, event);
            break;
        default:
            break;
    }
}

// --- watermark ---------------------------------------------------------------------------------

void VideoPlayerView::setUpWatermark(const QString& text, double delay) {
    m_watermarkLabel->setText(text);
    m_watermarkLabel->setFont(playerFont(m_watermarkLabel->font(), 12, true));
    m_watermarkLabel->setTextColor(QColor(0, 0, 0, 51));
    setBackgroundColor(m_watermarkLabel, QColor(255, 255, 255, 51));
    m_watermarkLabel->setNumberOfLines(1);
    // The size must be set before layoutWatermark, which uses the label's height to put it at the
    // bottom.
    m_watermarkLabel->resize(m_watermarkLabel->sizeHint());
    m_watermarkLabel->raise();
    m_watermarkLabel->show();
    layoutWatermark();
    m_shouldMoveWatermark = true;
    const double every = std::max(delay, kShortestWatermarkDelay);
    // Timed with the view as context: a view that is gone ends the chain.
    QTimer::singleShot(delayMilliseconds(every), this, [this, every] { moveWatermarkRandomly(every); });
}

// Moves the label to a random place and then times its own next call. The chain ends when
// stopWatermark has cleared the flag, or when the label is not smaller than the controls' area in
// both directions.
void VideoPlayerView::moveWatermarkRandomly(double delay) {
    if (!m_shouldMoveWatermark) return;
    const double width = m_controllerView->width();
    const double height = m_controllerView->height();
    const double labelWidth = m_watermarkLabel->width();
    const double labelHeight = m_watermarkLabel->height();
    if (!(labelWidth < width) || !(labelHeight < height)) return;
    const double x = watermarkDrawUpTo(width - labelWidth);
    const double fromBottom = watermarkDrawUpTo(height - labelHeight);
    // The vertical draw is counted from the bottom, while Qt counts from the top. With a height of
    // 360, a label of 20 and a draw of 100, the label's top is at 240. The draws are limited to
    // the free space, so the label stays inside.
    m_watermarkLabel->move(int(std::floor(x)), int(std::floor(height - labelHeight - fromBottom)));
    m_watermarkMoved = true;
    const double every = std::max(delay, kShortestWatermarkDelay);
    QTimer::singleShot(delayMilliseconds(every), this, [this, every] { moveWatermarkRandomly(every); });
}

void VideoPlayerView::stopWatermark() {
    // A move already timed still fires, finds the flag cleared and returns without timing another.
    m_shouldMoveWatermark = false;
    m_watermarkLabel->hide();
}

}  // namespace tessel
