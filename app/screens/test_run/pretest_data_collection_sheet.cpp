/*
 * Shows a bottom sheet with three required choices and returns them to an awaiting caller.
 * showPretestDataCollectionSheet() opens the sheet and suspends; the Continue button validates
 * through submit() and pops the sheet with the answers as JSON text, which the coroutine then
 * parses back into a PretestData. Closing the sheet without a value yields nullopt instead. The
 * constructor, refreshErrors() and submit() share m_fields, whose order of district, category and
 * gender must stay the same in all of them.
 */
#include "app/screens/test_run/pretest_data_collection_sheet.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/bottom_sheet_helper.h"
#include "app/ui/primary_button.h"
#include "platform/ui/navigator.h"

namespace app {

// Built on the first call and then shared, so the returned reference stays valid for the rest of
// the program. The entries are in alphabetical order of their Latin names, and the combo box shows
// them in this order because nothing sorts them later. The whole text, both scripts included,
// becomes the submitted value, so changing a spelling here changes the collected data too.
const QStringList& PretestDataCollectionSheet::districts() {
    static const QStringList items{QStringLiteral("Agra (आगरा)"),
                                   QStringLiteral("Aligarh (अलीगढ़)"),
                                   QStringLiteral("Ambedkar Nagar (अम्बेडकर नगर)"),
                                   QStringLiteral("Amethi (अमेठी)"),
                                   QStringLiteral("Amroha (अमरोहा)"),
                                   QStringLiteral("Auraiya (औरैया)"),
                                   QStringLiteral("Ayodhya (अयोध्या)"),
                                   QStringLiteral("Azamgarh (आजमगढ़)"),
                                   QStringLiteral("Baghpat (बागपत)"),
                                   QStringLiteral("Bahraich (बहराइच)"),
                                   QStringLiteral("Ballia (बलिया)"),
                                   QStringLiteral("Balrampur (बलरामपुर)"),
                                   QStringLiteral("Banda (बांदा)"),
                                   QStringLiteral("Barabanki (बाराबंकी)"),
                                   QStringLiteral("Bareilly (बरेली)"),
                                   QStringLiteral("Basti (बस्ती)"),
                                   QStringLiteral("Bhadohi / Sant Ravidas Nagar (भदोही / संत रविदास नगर)"),
                                   QStringLiteral("Bijnor (बिजनौर)"),
                                   QStringLiteral("Budaun (बदायूं)"),
                                   QStringLiteral("Bulandshahr (बुलंदशहर)"),
                                   QStringLiteral("Chandauli (चंदौली)"),
                                   QStringLiteral("Chitrakoot (चित्रकूट)"),
                                   QStringLiteral("Deoria (देवरिया)"),
                                   QStringLiteral("Etah (एटा)"),
                                   QStringLiteral("Etawah (इटावा)"),
                                   QStringLiteral("Farrukhabad (फर्रुखाबाद)"),
                                   QStringLiteral("Fatehpur (फतेहपुर)"),
                                   QStringLiteral("Fatehpur Sikri (फतेहपुर सीकरी)"),
                                   QStringLiteral("Firozabad (फिरोजाबाद)"),
                                   QStringLiteral("Gautam Buddha Nagar (गौतम बुद्ध नगर)"),
                                   QStringLiteral("Ghaziabad (गाज़ियाबाद)"),
                                   QStringLiteral("Ghazipur (गाज़ीपुर)"),
                                   QStringLiteral("Gonda (गोंडा)"),
                                   QStringLiteral("Gorakhpur (गोरखपुर)"),
                                   QStringLiteral("Hamirpur (हमीरपुर)"),
                                   QStringLiteral("Hapur (हापुड़)"),
                                   QStringLiteral("Hardoi (हरदोई)"),
                                   QStringLiteral("Hathras (हाथरस)"),
                                   QStringLiteral("Jalaun (जालौन)"),
                                   QStringLiteral("Jaunpur (जौनपुर)"),
                                   QStringLiteral("Jhansi (झांसी)"),
                                   QStringLiteral("Kannauj (कन्नौज)"),
                                   QStringLiteral("Kanpur Dehat (कानपुर देहात)"),
                                   QStringLiteral("Kanpur Nagar (कानपुर नगर)"),
                                   QStringLiteral("Kasganj (कासगंज)"),
                                   QStringLiteral("Kaushambi (कौशाम्बी)"),
                                   QStringLiteral("Kushinagar (कुशीनगर)"),
                                   QStringLiteral("Lakhimpur Kheri (लखीमपुर खीरी)"),
                                   QStringLiteral("Lalitpur (ललितपुर)"),
                                   QStringLiteral("Lucknow (लखनऊ)"),
                                   QStringLiteral("Maharajganj (महराजगंज)"),
                                   QStringLiteral("Mahoba (महोबा)"),
                                   QStringLiteral("Mainpuri (मैनपुरी)"),
                                   QStringLiteral("Mathura (मथुरा)"),
                                   QStringLiteral("Mau (मऊ)"),
                                   QStringLiteral("Meerut (मेरठ)"),
                                   QStringLiteral("Mirzapur (मिर्जापुर)"),
                                   QStringLiteral("Moradabad (मुरादाबाद)"),
                                   QStringLiteral("Muzaffarnagar (मुज़फ्फरनगर)"),
                                   QStringLiteral("Pilibhit (पीलीभीत)"),
                                   QStringLiteral("Pratapgarh (प्रतापगढ़)"),
                                   QStringLiteral("Prayagraj (प्रयागराज)"),
                                   QStringLiteral("Rae Bareli (रायबरेली)"),
                                   QStringLiteral("Rampur (रामपुर)"),
                                   QStringLiteral("Saharanpur (सहारनपुर)"),
                                   QStringLiteral("Sambhal (सम्भल)"),
                                   QStringLiteral("Sant Kabir Nagar (संत कबीर नगर)"),
                                   QStringLiteral("Shahjahanpur (शाहजहांपुर)"),
                                   QStringLiteral("Shamli (शामली)"),
                                   QStringLiteral("Shravasti (श्रावस्ती)"),
                                   QStringLiteral("Siddharthnagar (सिद्धार्थनगर)"),
                                   QStringLiteral("Sitapur (सीतापुर)"),
                                   QStringLiteral("Sonbhadra (सोनभद्र)"),
                                   QStringLiteral("Sultanpur (सुल्तानपुर)"),
                                   QStringLiteral("Unnao (उन्नाव)"),
                                   QStringLiteral("Varanasi (वाराणसी)")};
    return items;
}

// The chosen text itself is submitted, not its index, so entries can be reordered without changing
// what a choice means, but renaming one alters the data.
const QStringList& PretestDataCollectionSheet::categories() {
    static const QStringList items{u"General"_qs, u"SC"_qs, u"ST"_qs, u"OBC"_qs, u"EWS"_qs};
    return items;
}

const QStringList& PretestDataCollectionSheet::genders() {
    static const QStringList items{u"Male"_qs, u"Female"_qs, u"Others"_qs};
    return items;
}

// Lays out the handle, the headings, the three fields and the button in that order. Every field
// starts with no choice and a hidden error label, so the sheet opens without complaints.
PretestDataCollectionSheet::PretestDataCollectionSheet(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 12, 20, 20);
    auto* handle = new QWidget;
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: #cccccc; border-radius: 2px;"));
    layout->addWidget(handle, 0, Qt::AlignHCenter);
    auto* heading = new QLabel(u"Before You Begin"_qs);
    heading->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: bold;"));
    layout->addWidget(heading);
    layout->addWidget(new QLabel(u"Please fill in the details below to continue."_qs));

    // One row per field, matched to m_fields by index: a new field needs a row here and its own
    // value in submit(). The items are held by reference, which is sound because the lists are
    // function-local statics.
    const struct {
        const char* label;
        const char* hint;
        const QStringList& items;
    } specs[] = {{"District", "Select District", districts()},
                 {"Category", "Select Category", categories()},
                 {"Gender", "Select Gender", genders()}};
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& field = m_fields[i];
        field.label = QString::fromUtf8(specs[i].label);
        layout->addWidget(new QLabel(field.label));
        field.box = new QComboBox;
        // The label doubles as the object name, so the box can be found by it, for instance as
        // "District".
        field.box->setObjectName(field.label);
        field.box->setPlaceholderText(QString::fromUtf8(specs[i].hint));
        field.box->addItems(specs[i].items);
        // An index of -1 means nothing is chosen: the placeholder shows, and both refreshErrors()
        // and submit() treat the field as missing. It is set after the items are added, since
        // filling a combo box can select its first entry.
        field.box->setCurrentIndex(-1);
        // Long district names are cut with an ellipsis rather than widening the sheet.
        field.box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // With the size policy above, the width follows this minimum of 12 characters plus the
        // icon, not the longest entry.
        field.box->setMinimumContentsLength(12);
        // Connected after the index is set, because refreshErrors() walks all the fields, and
        // while this loop runs the later ones have no box or error label yet.
        connect(field.box, &QComboBox::currentIndexChanged, this, [this] { refreshErrors(); });
        layout->addWidget(field.box);
        field.error = new QLabel(field.label + u" is required"_qs);
        field.error->setStyleSheet(QStringLiteral("color: #d32f2f;"));
        // Hidden until refreshErrors() finds the field empty after a first press of Continue.
        field.error->setVisible(false);
        layout->addWidget(field.error);
    }
    auto* button = new PrimaryButton(
        {.onPressed =
             [this] {
                 auto data = submit();
                 // With a choice missing the sheet stays open, and submit() has already made the
                 // error labels visible.
                 if (!data) return;
                 auto* navigator = platform::Navigator::of(this);
                 // The answers travel as JSON text inside the route's result, so the format
                 // written here must remain one that PretestData::fromJson() can read.
                 if (navigator) navigator->pop(QVariant(QString::fromStdString(data->toJson().dump())));
             },
         .text = u"Continue"_qs,
         .isFullWidth = true});
    layout->addWidget(button);
}

void PretestDataCollectionSheet::refreshErrors() {
    // Before the first attempt the flag hides every message. If Continue is then pressed with only
    // Gender empty, its index of -1 shows that one message, and choosing a gender runs this again
    // and hides it.
    for (const Field& field : m_fields)
        field.error->setVisible(m_submitAttempted && field.box->currentIndex() < 0);
}

std::optional<PretestData> PretestDataCollectionSheet::submit() {
    // Set before the refresh, which would otherwise show nothing, and never reset here, so the
    // messages follow later choices. The refresh marks every empty field at once, although the
    // loop below stops at the first.
    m_submitAttempted = true;
    refreshErrors();
    for (const Field& field : m_fields)
        if (field.box->currentIndex() < 0) return std::nullopt;
    // Values are given by position, so this order must match both the members of PretestData and
    // the rows of the constructor's table.
    return PretestData{m_fields[0].box->currentText().toStdString(),
                       m_fields[1].box->currentText().toStdString(),
                       m_fields[2].box->currentText().toStdString()};
}

QCoro::Task<std::optional<PretestData>> showPretestDataCollectionSheet(QWidget* context) {
    auto build = [](QWidget* sheet) { return new PretestDataCollectionSheet(sheet); };
    // The builder is a named local, so it lives in the coroutine's frame and remains valid while
    // the sheet is open. The temporary helper also lasts until this full expression ends, after
    // the wait.
    const QVariant result = co_await BottomSheetHelper().showCustomBottomSheet(context, true, build);
    // An invalid QVariant means that the sheet closed without handing over a value, which callers
    // see as nullopt.
    if (!result.isValid()) co_return std::nullopt;
    // parse() throws on malformed text; what arrives here is the dump made by the Continue
    // handler. The conversion to UTF-8 keeps the Devanagari part of the district name intact.
    co_return PretestData::fromJson(nlohmann::ordered_json::parse(result.toString().toStdString()));
}

}  // namespace app
