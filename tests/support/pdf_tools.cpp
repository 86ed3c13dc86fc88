/*
 * Reads facts about PDF files by running the poppler command line tools and parsing what they
 * print. The readers go through run(), which turns a failed call into nullopt; they pass that on
 * as nullopt, an empty list, an empty string or a null image. Parsing relies on the tools' column
 * order and line wording, so a change in their output shows up here as missing values.
 */
#include "support/pdf_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace marvane::test {
namespace {

// A program that cannot start, takes over 60 s, crashes or exits with a nonzero code gives
// nullopt. Error output is not returned.
std::optional<QString> run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

bool poppler_available() {
    for (const char* tool : {"pdfinfo", "pdfimages", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

std::optional<PdfInfo> pdf_info(const QString& path) {
    const std::optional<QString> out = run(QStringLiteral("pdfinfo"), {path});
    if (!out)
        return std::nullopt;
    PdfInfo info;
    // Multiline mode lets ^ match at the start of each output line, not just at the start of the
    // text.
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(*out);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(*out);
    // Both lines must be found, so a returned PdfInfo is never half filled.
    if (!pages.hasMatch() || !size.hasMatch())
        return std::nullopt;
    info.pages = pages.captured(1).toInt();
    info.page_width_pt = size.captured(1).toDouble();
    info.page_height_pt = size.captured(2).toDouble();
    return info;
}

std::vector<PdfImage> pdf_images(const QString& path) {
    std::vector<PdfImage> images;
    const std::optional<QString> out = run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!out)
        return images;
    // page num type width height color comp bpc enc interp object ID ...; two header lines
    const QStringList lines = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Other types in the third column, such as the soft mask (smask) of a transparent picture,
        // are left out.
        if (f.size() < 9 || f[2] != QLatin1String("image"))
            continue;
        // Fields 10 and 12 are the object number and the horizontal ppi; a shorter line leaves
        // them 0.
        images.push_back({f[0].toInt(), f[3].toInt(), f[4].toInt(), f[8], f.size() > 10 ? f[10].toInt() : 0,
                          f.size() > 12 ? f[12].toInt() : 0});
    }
    return images;
}

std::vector<QSizeF> pdf_page_sizes(const QString& path) {
    std::vector<QSizeF> sizes;
    // With a page range pdfinfo prints one size line per page. The last page is set far too high
    // on purpose, as pdfinfo stops at the real end.
    const std::optional<QString> out =
        run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                        QStringLiteral("100000"), path});
    if (!out)
        return sizes;
    const QRegularExpression line(QStringLiteral("^Page\\s+\\d+ size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                  QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(*out); it.hasNext();) {
        const auto m = it.next();
        sizes.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

QString pdf_text(const QString& path) {
    // The dash as output name sends the text to standard output, where run() collects it.
    return run(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).value_or(QString());
}

std::vector<PdfFont> pdf_fonts(const QString& path) {
    std::vector<PdfFont> fonts;
    const std::optional<QString> out = run(QStringLiteral("pdffonts"), {path});
    if (!out)
        return fonts;
    // name type encoding emb sub uni object ID; two header lines. The type may hold a blank
    // ("CID TrueType"), so the flags are read from the end.
    const QStringList lines = out->split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // Counted from the end, emb is fifth: in "F CID TrueType Identity-H yes yes yes 12 0"
        // there are 9 fields, and index 4 is the first yes.
        if (f.size() >= 7)
            fonts.push_back({f[0], f[f.size() - 5] == QLatin1String("yes")});
    }
    return fonts;
}

QImage render_pdf_page(const QString& path, int page, int dpi) {
    // Removed with its contents on return, by which time the QImage has loaded its pixels.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    // With -singlefile the output is named base.png, without a page number, so the name is known
    // beforehand.
    if (!run(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), n,
              QStringLiteral("-l"), n, QStringLiteral("-singlefile"), path, base}))
        return {};
    return QImage(base + QStringLiteral(".png"));
}

} // namespace marvane::test
