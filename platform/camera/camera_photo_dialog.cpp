/*
 * Shows a modal dialog with the default camera's live picture and saves one photo to a file. A
 * capture session links the camera to the view and to the image capture, whose signals set the
 * shared outcome, fill in the path or error text and close the dialog. takePhoto blocks in exec()
 * until then, and the exported function returns its outcome as an int.
 */
#include "platform/embedder/camera_capture.h"

#include <QCamera>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QHBoxLayout>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

using Outcome = platform::CameraCapture::Outcome;

// The viewfinder with "Take Photo" and "Cancel"; the photo is written to a file of the user's
// temporary folder.
Outcome takePhoto(QWidget* parent, QString* file, QString* error) {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return Outcome::noCamera;

    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Take a Picture"));
    dialog.resize(640, 520);
    auto* view = new QVideoWidget(&dialog);
    auto* take = new QPushButton(QStringLiteral("Take Photo"), &dialog);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &dialog);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(view, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(take);
    column->addLayout(row);

    // Declared after the dialog, so the session, capture and camera are destroyed before it, while
    // the view they use still exists.
    QCamera camera(device);
    QImageCapture capture;
    QMediaCaptureSession session;
    session.setCamera(&camera);
    session.setImageCapture(&capture);
    session.setVideoOutput(view);

    // Cancel, Escape and closing the window leave this value as it is, so they all count as
    // cancelled.
    Outcome outcome = Outcome::cancelled;
    auto fail = [&](const QString& text) {
        // Set explicitly because reject() alone would look like a cancel to the caller.
        outcome = Outcome::failed;
        *error = text;
        dialog.reject();
    };
    // The handlers capture locals by reference, which holds because exec() keeps this frame alive
    // while they run.
    QObject::connect(&camera, &QCamera::errorOccurred, &dialog,
                     [&](QCamera::Error, const QString& text) { fail(text); });
    QObject::connect(&capture, &QImageCapture::errorOccurred, &dialog,
                     [&](int, QImageCapture::Error, const QString& text) { fail(text); });
    QObject::connect(&capture, &QImageCapture::imageSaved, &dialog, [&](int, const QString& path) {
        outcome = Outcome::taken;
        *file = path;
        dialog.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(take, &QPushButton::clicked, &dialog, [&] {
        // Saving is asynchronous, so a second click could start another capture before the first
        // one ends. The button stays disabled, as both success and error close the dialog.
        take->setEnabled(false);
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
        // The milliseconds in the name keep photos taken at different times apart. The final path
        // comes back through imageSaved.
        capture.captureToFile(
            QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(QDateTime::currentMSecsSinceEpoch())));
    });
    camera.start();
    dialog.exec();
    camera.stop();
    return outcome;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int velmora_take_photo(QWidget* parent, QString* file,
                                                                         QString* error) {
    return static_cast<int>(takePhoto(parent, file, error));
}
