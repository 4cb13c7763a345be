/*
 * Checks how addresses of the app's own scheme are answered from mounted folders, files held in
 * memory and documents registered by their link. The test lays out a temporary folder, mounts
 * parts of it for one host and compares the body read at each address. The calls are static, so
 * mounts are not tied to an object, and the test uses a host name of its own.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/embedder/local_pages.h"

using platform::LocalPages;

namespace {

void write(const QString& path, const QByteArray& bytes) {
    // Opening a file for writing does not create its folders, so they are made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray bodyAt(const QString& url) {
    const auto reply = LocalPages::read(QUrl(url));
    // The marker keeps an address without an answer apart from a file that is empty.
    return reply ? reply->body : QByteArray("<none>");
}

// A viewer's files as a package lays them out: its own folder, and shared folders linked from
// elsewhere, mounted under one path of the app's scheme.
TEST(LocalPagesTest, MountedFoldersFilesInMemoryAndDocumentsAnswerTheirPathsOnly) {
    QTemporaryDir root;
    write(root.filePath(u"viewer/web/viewer.html"_qs), "package page");
    write(root.filePath(u"viewer/web/viewer.js"_qs), "viewer script");
    write(root.filePath(u"shared/cmaps/A.bcmap"_qs), "map");
    write(root.filePath(u"secret.txt"_qs), "outside");
    write(root.filePath(u"notes.pdf"_qs), "%PDF-1.4 notes");
    ASSERT_TRUE(QFile::link(root.filePath(u"shared/cmaps"_qs), root.filePath(u"viewer/web/cmaps"_qs)));

    LocalPages::mount(u"viewer-test"_qs, u"/pdfjs"_qs, root.filePath(u"viewer"_qs));
    // The linked folder's target lies outside the viewer folder, so it gets a mount of its own at
    // the longer path, beneath the first one.
    LocalPages::mount(u"viewer-test"_qs, u"/pdfjs/web/cmaps"_qs, root.filePath(u"shared/cmaps"_qs));
    LocalPages::putFile(u"viewer-test"_qs, u"/pdfjs/web/viewer.html"_qs, "our page", "text/html");
    // Registered under the plain link, while the address in the table carries it percent-encoded.
    // Without %26 for "&", "x=2" would be read as a second query item and the link would not
    // match.
    LocalPages::putDocument(u"viewer-test"_qs, u"https://cdn.example/a b.pdf?sig=1&x=2"_qs,
                            root.filePath(u"notes.pdf"_qs));

    const QString base = u"velmora-local://viewer-test"_qs;
    struct Case {
        const char* what;
        QString url;
        QByteArray body;
    };
    // secret.txt really exists right beside the mounted viewer folder, so a path that could step
    // up with ".." would return "outside".
    const Case cases[] = {
        {"the file in memory over the package's", base + u"/pdfjs/web/viewer.html?file=x"_qs, "our page"},
        {"a file of the mounted folder", base + u"/pdfjs/web/viewer.js"_qs, "viewer script"},
        {"the shared folder through its own mount", base + u"/pdfjs/web/cmaps/A.bcmap"_qs, "map"},
        {"the document by its link",
         base + u"/document?src=https%3A%2F%2Fcdn.example%2Fa%20b.pdf%3Fsig%3D1%26x%3D2"_qs,
         "%PDF-1.4 notes"},
        {"another link is no document", base + u"/document?src=https%3A%2F%2Fcdn.example%2Fother.pdf"_qs,
         "<none>"},
        {"nothing above the mounted folder", base + u"/pdfjs/../secret.txt"_qs, "<none>"},
        {"nothing outside a mount", base + u"/secret.txt"_qs, "<none>"},
        {"another host sees none of it", u"velmora-local://other-test/pdfjs/web/viewer.js"_qs, "<none>"},
    };
    for (const Case& c : cases) EXPECT_EQ(bodyAt(c.url), c.body) << c.what;
    EXPECT_EQ(LocalPages::read(QUrl(base + u"/pdfjs/web/viewer.js"_qs))->mimeType, "text/javascript");
    // Index 3 is the document's row in the table; a row added before it would shift this check and
    // the last one.
    EXPECT_EQ(LocalPages::read(QUrl(cases[3].url))->mimeType, "application/pdf");
    LocalPages::removeDocument(u"viewer-test"_qs, u"https://cdn.example/a b.pdf?sig=1&x=2"_qs);
    EXPECT_EQ(bodyAt(cases[3].url), "<none>");
}

}  // namespace
