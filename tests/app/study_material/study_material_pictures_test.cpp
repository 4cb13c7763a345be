/*
 * Saves PNG pictures of the study-material screens, one for each size in a small table. The
 * fixture fills the sandbox with data and stores a configuration with three tabs; picture() then
 * resizes the navigator, opens a new screen, waits for its content, grabs the navigator and closes
 * the screen again. The images are compared with nothing: a test fails when a screen does not
 * reach the expected content or a file cannot be written.
 */
#include <QDir>

#include "app/config/configuration_model.h"
#include "app/screens/study_material/audio.h"
#include "app/screens/study_material/audio_card.h"
#include "app/screens/study_material/books_card.h"
#include "app/screens/study_material/dynamic_notes.h"
#include "app/screens/study_material/e_books.h"
#include "app/screens/study_material/notes.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/study_material/notes2_pdfs_by_category.h"
#include "app/screens/study_material/notes_card.h"
#include "app/screens/study_material/study_material_screen.h"
#include "app/ui/custom_list_builder.h"
#include "tests/app/study_material/study_material_fixture.h"

namespace study_material_test {
namespace {

// The name becomes part of the file name, so two sizes with the same name would overwrite each
// other's pictures.
struct PictureSize {
    const char* name;
    int width;
    int height;
};
constexpr PictureSize kPictureSizes[] = {{"phone", 390, 844}, {"tablet", 834, 1194}};

// Pictures of the study-material screens over the sandbox's data, for a person to look at.
class StudyMaterialPicturesTest : public StudyMaterialTest {
protected:
    void SetUp() override {
        StudyMaterialTest::SetUp();
        // The path is joined from adjacent string literals, so VELMORA_SOURCE_DIR has to be
        // defined as a quoted string.
        server.loadFixtures(VELMORA_SOURCE_DIR "/tools/sandbox/data");
        app::ConfigurationModel config;
        config.studyMaterial.EBOOKS_IN_STUDY_MATERIAL = "1";
        config.studyMaterial.NOTES_IN_STUDY_MATERIAL = "1";
        // With the syllabus at 1, notes at 2 and no position for e-books, the tabs read syllabus,
        // notes, e-books.
        config.studyMaterial.NOTES_IN_STUDY_MATERIAL_POSITION = "2";
        config.studyMaterial.STUDY_MATERIAL_SYLLABUS = "1";
        config.studyMaterial.STUDY_MATERIAL_SYLLABUS_POSITION = "1";
        app::LocalRepo::setConfiguration(config);
        app::FlavorConfig::instance().remoteAppConfig = nullptr;
    }

    // Calls make once for each size, since a popped screen is not used again. A ready that does
    // not come true in time fails the test but does not stop it, so the picture still shows the
    // state the screen was stuck in.
    void picture(const std::function<QWidget*()>& make, const QString& name,
                 const std::function<bool(QWidget*)>& ready) {
        for (const PictureSize& size : kPictureSizes) {
            SCOPED_TRACE(size.name);
            // Resized before make runs, so the screen is built for this size rather than adapted
            // to it later.
            nav.resize(size.width, size.height);
            QWidget* screen = make();
            openScreen(screen, name);
            EXPECT_TRUE(testing_support::waitUntil([&] { return ready(screen); }));
            // ready only tells that the widgets exist; the extra 200 ms leaves time for layout and
            // painting to catch up before the grab.
            testing_support::spin(std::chrono::milliseconds(200));
            const QString path = QDir(testing_support::artefactDir(u"study_material"_qs))
                                     .filePath(name + u"_"_qs + QString::fromLatin1(size.name) + u".png"_qs);
            EXPECT_TRUE(nav.grab().save(path)) << path.toStdString();
            nav.pop();
        }
    }
};

TEST_F(StudyMaterialPicturesTest, TheScreensAtPhoneAndTabletSizes) {
    picture([] { return new app::StudyMaterialScreen(u"Study Material"_qs); }, u"study_material_screen"_qs,
            [](QWidget* screen) { return !screen->findChildren<app::NotesCard*>().isEmpty(); });
    picture([] { return new app::Notes; }, u"notes"_qs,
            [](QWidget* screen) {
                // Waits for a priced note and not just for the first card, so that the picture
                // includes a buy button.
                for (auto* card : screen->findChildren<app::NotesCard*>())
                    if (card->buyButton()) return true;
                return false;
            });
    picture([] { return new app::EBooks(u"E-Books"_qs); }, u"e_books"_qs,
            [](QWidget* screen) { return !screen->findChildren<app::BooksCard*>().isEmpty(); });
    // The exact counts here and below depend on the sandbox data. Adding an audio item there would
    // keep this condition false until the wait runs out.
    picture([] { return new app::Audio(u"Audio"_qs); }, u"audio"_qs,
            [](QWidget* screen) { return screen->findChildren<app::AudioCard*>().size() == 2; });
    picture([] { return new app::Notes2PdfsByCategory(u"Mathematics"_qs, true); }, u"notes_by_category"_qs,
            [](QWidget* screen) { return screen->findChildren<app::Notes2PdfTile*>().size() == 3; });
    picture([] { return new app::DynamicNotes(u"Notes"_qs); }, u"dynamic_notes"_qs,
            [](QWidget* screen) { return screen->findChildren<app::NotesCard*>().size() == 2; });
}

}  // namespace
}  // namespace study_material_test
