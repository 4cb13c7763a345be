#include "app/screens/study_material/study_material_screens.h"

#include "app/screens/study_material/audio.h"
#include "app/screens/study_material/dynamic_notes.h"
#include "app/screens/study_material/e_books.h"
#include "app/screens/study_material/external_books.h"
#include "app/screens/study_material/notes.h"
#include "app/screens/study_material/notes2.h"
#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/screens/study_material/notes2_pdfs_by_category.h"
#include "app/screens/study_material/study_material_screen.h"
#include "app/screens/study_material/syllabus.h"
#include "app/screens/study_material/time_table_pdf.h"

#include <nlohmann/json.hpp>

namespace app {
namespace {

QString titleArg(const QVariantMap& args, const QString& fallback = {}) {
    return args.value(u"title"_qs, fallback).toString();
}

// The app-bar switch under its own name, or under the name an older opener gives it.
bool appBarArg(const QVariantMap& args, const QString& olderName) {
    return args.value(u"showAppBar"_qs, args.value(olderName, false)).toBool();
}

}  // namespace

void StudyMaterialScreens::registerInto(QHash<QString, Factory>& table) {
    table.insert(u"StudyMaterialScreen"_qs, [](const QVariantMap& args) -> QWidget* {
        return new StudyMaterialScreen(titleArg(args, u"Study Material"_qs));
    });
    table.insert(u"EBooks"_qs, [](const QVariantMap& args) -> QWidget* {
        return new EBooks(args.contains(u"title"_qs) ? std::optional<QString>(titleArg(args)) : std::nullopt);
    });
    table.insert(u"Notes"_qs, [](const QVariantMap&) -> QWidget* { return new Notes; });
    table.insert(u"Syllabus"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Syllabus(titleArg(args), appBarArg(args, u"flag"_qs));
    });
    table.insert(u"ExternalBooks"_qs, [](const QVariantMap& args) -> QWidget* {
        return new ExternalBooks(titleArg(args), appBarArg(args, u"flag"_qs));
    });
    table.insert(u"Notes2"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Notes2(titleArg(args), appBarArg(args, u"flag1"_qs));
    });
    table.insert(u"Notes2PdfsByCategory"_qs, [](const QVariantMap& args) -> QWidget* {
        return new Notes2PdfsByCategory(args.value(u"category"_qs).toString(), appBarArg(args, u"flag"_qs));
    });
    // The search lists found notes PDFs with the record as JSON text under "document"; one that
    // does not read fails into the registry's error view.
    table.insert(u"Notes2PdfTile"_qs, [](const QVariantMap& args) -> QWidget* {
        const auto document =
            nlohmann::ordered_json::parse(args.value(u"document"_qs).toString().toStdString());
        return new Notes2PdfTile(Notes2Pdfdata::fromJson(document), args.value(u"index"_qs, 0).toInt());
    });
    table.insert(u"DynamicNotes"_qs, [](const QVariantMap& args) -> QWidget* {
        return new DynamicNotes(titleArg(args, u"Notes"_qs));
    });
    table.insert(u"Audio"_qs,
                 [](const QVariantMap& args) -> QWidget* { return new Audio(titleArg(args, u"Audio"_qs)); });
    table.insert(u"TimeTablePdf"_qs, [](const QVariantMap& args) -> QWidget* {
        return new TimeTablePdf(titleArg(args, u"Timetable PDF"_qs));
    });
}

}  // namespace app
