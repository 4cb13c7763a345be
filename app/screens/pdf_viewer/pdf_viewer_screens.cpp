/*
 * Builds the widget for each of the two PDF viewer routes; the downloaded viewer gets only the
 * route's path.
 */
#include "app/screens/pdf_viewer/downloaded_pdf_viewer.h"
#include "app/screens/pdf_viewer/my_pdf_viewer.h"
#include "app/screens/routes/pdf_viewer_routes.h"

namespace app {

QWidget* makeScreen(const MyPDFViewerRoute& route) { return new MyPDFViewer(route); }

QWidget* makeScreen(const DownloadedPDFViewerRoute& route) { return new DownloadedPDFViewer(route.path); }

}  // namespace app
