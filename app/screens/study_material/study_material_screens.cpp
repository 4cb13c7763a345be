/*
 * Makes the widget for each study-material route, one makeScreen() overload per route type, so the
 * type of the route alone picks the screen at compile time. Each call returns a new widget without
 * a parent, which the caller has to place or delete. The route's fields go straight into the
 * constructor, and whatever a route doesn't pass keeps that constructor's default. A new route
 * type needs its own overload here.
 */
#include "app/screens/routes/study_material_routes.h"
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

namespace app {

QWidget* makeScreen(const StudyMaterialRoute& route) { return new StudyMaterialScreen(route.title); }

QWidget* makeScreen(const EBooksRoute& route) { return new EBooks(route.title); }

// The route's type is all that matters here; the screen is built with its defaults.
QWidget* makeScreen(const NotesRoute&) { return new Notes; }

QWidget* makeScreen(const SyllabusRoute& route) { return new Syllabus(route.title, route.showAppBar); }

QWidget* makeScreen(const ExternalBooksRoute& route) {
    return new ExternalBooks(route.title, route.showAppBar);
}

QWidget* makeScreen(const Notes2Route& route) { return new Notes2(route.title, route.showAppBar); }

QWidget* makeScreen(const Notes2PdfsByCategoryRoute& route) {
    return new Notes2PdfsByCategory(route.category, route.showAppBar);
}

QWidget* makeScreen(const Notes2PdfTileRoute& route) {
    return new Notes2PdfTile(route.document, route.index);
}

QWidget* makeScreen(const DynamicNotesRoute& route) { return new DynamicNotes(route.title); }

QWidget* makeScreen(const AudioRoute& route) { return new Audio(route.title); }

QWidget* makeScreen(const TimeTablePdfRoute& route) { return new TimeTablePdf(route.title); }

}  // namespace app
