// Turns a Markdown help guide into an A4 PDF: docgen <guide.md> <guide.pdf>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: docgen <guide.md> <guide.pdf>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "docgen: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    doc.setMarkdown(QString::fromUtf8(in.readAll()));
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The PDF is first written under a second name beside the target, which takes the target's
    // name only after the writer is done.
    const QString tmp = out + QStringLiteral(".part");
    {
        // The inner block ends the writer's life before the rename, because its destructor
        // completes and closes the PDF file.
        QPdfWriter writer(tmp);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
        writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(QStringLiteral("Marvane"));
        doc.print(&writer);
    }
    // QFile::rename does not replace an existing file, so an earlier guide has to go first. With
    // none there, remove returns false and the rename goes on.
    QFile::remove(out);
    if (!QFile::rename(tmp, out)) {
        std::fprintf(stderr, "docgen: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
