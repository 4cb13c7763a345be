/*
 * Checks the sheet that asks for district, category and gender, from its choices to the stored
 * record. The sheet is never shown on screen: the tests set its combo boxes by object name, call
 * submit() and read the error labels. A submit gives data only when all three choices are made,
 * and the resulting record is stored as JSON under a series id.
 */
#include <QComboBox>
#include <QLabel>
#include <gtest/gtest.h>

#include "app/models/test_paper/pretest_data.h"
#include "app/screens/test_run/pretest_data_collection_sheet.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

// The error lines the sheet shows now.
QStringList shownErrors(const PretestDataCollectionSheet& sheet) {
    QStringList out;
    // isHidden() is true only for a label hidden itself. isVisible() would be false for every
    // label here, because the sheet is never shown.
    for (const auto* label : sheet.findChildren<QLabel*>())
        if (label->text().endsWith(u" is required"_qs) && !label->isHidden()) out << label->text();
    return out;
}

TEST(PretestSheet, ContinueShowsTheMissingChoicesAndGivesTheTextsAsShown) {
    PretestDataCollectionSheet sheet;
    EXPECT_TRUE(shownErrors(sheet).isEmpty()) << "no error before the first press";
    EXPECT_FALSE(sheet.submit());
    EXPECT_EQ(shownErrors(sheet), (QStringList{u"District is required"_qs, u"Category is required"_qs,
                                               u"Gender is required"_qs}));

    sheet.findChild<QComboBox*>(u"District"_qs)->setCurrentText(u"Lucknow (लखनऊ)"_qs);
    // Making a choice removes its error at once, without another submit.
    EXPECT_EQ(shownErrors(sheet), (QStringList{u"Category is required"_qs, u"Gender is required"_qs}));
    sheet.findChild<QComboBox*>(u"Category"_qs)->setCurrentText(u"OBC"_qs);
    // Two of three choices are not enough; the gender is still missing.
    EXPECT_FALSE(sheet.submit());
    sheet.findChild<QComboBox*>(u"Gender"_qs)->setCurrentText(u"Others"_qs);
    const auto data = sheet.submit();
    ASSERT_TRUE(data);
    EXPECT_TRUE(shownErrors(sheet).isEmpty());
    // The expected name is spelled out as UTF-8 bytes, so the check does not depend on how the
    // compiler reads this source.
    EXPECT_EQ(data->district, "Lucknow (\xE0\xA4\xB2\xE0\xA4\x96\xE0\xA4\xA8\xE0\xA4\x8A)");
    // An ordered object keeps the keys as written, so comparing the dumps also checks their order.
    const nlohmann::ordered_json expected{
        {"district", data->district}, {"category", "OBC"}, {"gender", "Others"}};
    EXPECT_EQ(data->toJson().dump(), expected.dump());
}

TEST(PretestSheet, TheChoicesAreTheInstitutesListsInOrder) {
    const QStringList& districts = PretestDataCollectionSheet::districts();
    ASSERT_EQ(districts.size(), 76);
    EXPECT_EQ(districts.front().toStdString(), "Agra (\xE0\xA4\x86\xE0\xA4\x97\xE0\xA4\xB0\xE0\xA4\xBE)");
    EXPECT_EQ(districts.back(), u"Varanasi (वाराणसी)"_qs);
    EXPECT_TRUE(districts.contains(u"Bhadohi / Sant Ravidas Nagar (भदोही / संत रविदास नगर)"_qs));
    EXPECT_EQ(PretestDataCollectionSheet::categories(),
              (QStringList{u"General"_qs, u"SC"_qs, u"ST"_qs, u"OBC"_qs, u"EWS"_qs}));
    EXPECT_EQ(PretestDataCollectionSheet::genders(), (QStringList{u"Male"_qs, u"Female"_qs, u"Others"_qs}));
}

TEST(PretestSheet, AnswersAreStoredPerSeriesAndALaterAnswerReplacesTheFirst) {
    const PretestData first{"Agra (आगरा)", "SC", "Male"};
    const PretestData second{"Mau (मऊ)", "EWS", "Female"};
    LocalRepo::savePretestData("ts7", first.toJson());
    LocalRepo::savePretestData("ts7", second.toJson());
    const auto stored = LocalRepo::getPretestData("ts7");
    ASSERT_TRUE(stored);
    // The second answer differs in every field, so equality shows that nothing of the first is
    // left.
    EXPECT_EQ(PretestData::fromJson(*stored), second);
    EXPECT_FALSE(LocalRepo::getPretestData("ts8"));
    // The record lacks "category", and reading it throws instead of filling in an empty value.
    EXPECT_THROW(PretestData::fromJson({{"district", "Mau (मऊ)"}, {"gender", "Male"}}), std::exception)
        << "a record without a key is not read";
}

}  // namespace
}  // namespace app
