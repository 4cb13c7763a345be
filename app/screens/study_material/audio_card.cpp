/*
 * Lays out one audio record as a bordered row whose button hands the stored record to
 * StudyMaterialRoutes::playAudio. The widgets are built once in the constructor and not updated
 * afterwards, so a different record needs a new card.
 */
#include "app/screens/study_material/audio_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/helpers/text_style.h"
#include "app/screens/study_material/study_material_routes.h"
#include "app/ui/primary_button.h"

namespace app {

AudioCard::AudioCard(AudioData audio, QWidget* parent) : QWidget(parent), m_audio(std::move(audio)) {
    setObjectName(u"AudioCard"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 5, 10, 5);
    auto* box = new QWidget(this);
    box->setObjectName(u"audioCardBox"_qs);
    box->setAttribute(Qt::WA_StyledBackground);
    // The rule selects by object name, which keeps the border off the labels and the button
    // inside; the name set above has to match it.
    box->setStyleSheet(
        u"#audioCardBox { background: white; border: 1px solid #D4D4D4; border-radius: 10px; }"_qs);
    outer->addWidget(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(12);
    auto* picture = new QLabel(box);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::audioContent(), QSize(48, 48)));
    row->addWidget(picture);
    // A record without a title gets an empty label, which still takes the spare width and keeps
    // the button at the right.
    auto* title = new QLabel(QString::fromStdString(m_audio.title.value_or(std::string())), box);
    title->setObjectName(u"audioCardTitle"_qs);
    title->setWordWrap(true);
    title->setFont(TextStyle{Qt::black, 15, 600}.font());
    row->addWidget(title, 1);
    m_play = new PrimaryButton(
        {.onPressed = [this] { StudyMaterialRoutes::playAudio(this, m_audio); }, .text = u"Play"_qs}, box);
    row->addWidget(m_play);
}

}  // namespace app
