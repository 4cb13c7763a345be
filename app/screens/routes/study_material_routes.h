/*
 * Carries the arguments for opening the study-material screens as small typed structs rather than
 * a map of variants. The struct's type selects the makeScreen overload, so a missing or misspelt
 * argument shows up at compile time. The fields are plain values, and those with initializers may
 * be left out by the caller.
 */
#pragma once

#include <QString>
#include <optional>

#include "app/models/notes2_pdfdata.h"
#include "app/screens/routes/route.h"

namespace app {

// The study-material tabs.
struct StudyMaterialRoute {
    static constexpr QStringView name = u"StudyMaterialScreen";
    QString title = u"Study Material"_qs;
};
QWidget* makeScreen(const StudyMaterialRoute& route);

// The e-books; without a title the page shows none of its own.
struct EBooksRoute {
    static constexpr QStringView name = u"EBooks";
    // std::nullopt and an empty string stay distinct here, so test the optional itself and not
    // just the text.
    std::optional<QString> title;
};
QWidget* makeScreen(const EBooksRoute& route);

struct NotesRoute {
    static constexpr QStringView name = u"Notes";
};
QWidget* makeScreen(const NotesRoute& route);

struct SyllabusRoute {
    static constexpr QStringView name = u"Syllabus";
    QString title;
    // Off unless the caller sets it, unlike StoreRoute, where the same field starts as true. A
    // screen opened as a page of its own has to ask for the bar.
    bool showAppBar = false;
};
QWidget* makeScreen(const SyllabusRoute& route);

struct ExternalBooksRoute {
    static constexpr QStringView name = u"ExternalBooks";
    QString title;
    bool showAppBar = false;
};
QWidget* makeScreen(const ExternalBooksRoute& route);

struct Notes2Route {
    static constexpr QStringView name = u"Notes2";
    QString title;
    bool showAppBar = false;
};
QWidget* makeScreen(const Notes2Route& route);

// The notes PDFs of one category.
struct Notes2PdfsByCategoryRoute {
    static constexpr QStringView name = u"Notes2PdfsByCategory";
    QString category;
    bool showAppBar = false;
};
QWidget* makeScreen(const Notes2PdfsByCategoryRoute& route);

// One notes PDF as a tile (the search lists found ones).
struct Notes2PdfTileRoute {
    static constexpr QStringView name = u"Notes2PdfTile";
    // Held by value, so the route keeps its own record after the list it came from changes.
    Notes2Pdfdata document;
    int index = 0;
};
QWidget* makeScreen(const Notes2PdfTileRoute& route);

struct DynamicNotesRoute {
    static constexpr QStringView name = u"DynamicNotes";
    QString title = u"Notes"_qs;
};
QWidget* makeScreen(const DynamicNotesRoute& route);

struct AudioRoute {
    static constexpr QStringView name = u"Audio";
    QString title = u"Audio"_qs;
};
QWidget* makeScreen(const AudioRoute& route);

struct TimeTablePdfRoute {
    static constexpr QStringView name = u"TimeTablePdf";
    QString title = u"Timetable PDF"_qs;
};
QWidget* makeScreen(const TimeTablePdfRoute& route);

}  // namespace app
