// Makes the program's shipped palette icons: rally symbols drawn here with QPainter, and icons of
// two SVG sets from npm (Tabler Icons, MIT; Maki, CC0) rendered to PNG.
//
//   marvane_icon_set OUT_DIR TABLER_SVG_DIR MAKI_SVG_DIR   writes the PNG files into OUT_DIR
//   marvane_icon_set --licenses TABLER_PACKAGE MAKI_PACKAGE  prints the licence list (Markdown)
//
// After a change of the set, write the licence list again into data/Icons/LICENSES.md:
//   build/tools/marvane_icon_set --licenses node_modules/@tabler/icons node_modules/@mapbox/maki
//   (its output is the file's text).
#include "icon_set.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTextStream>

#include <cstdio>

namespace {

using icon_set::Icon;

// Calls the five tab functions in turn and joins their lists. Both modes of the tool use the
// result, so the order here is also the row order of the licence table. The list is built anew on
// each call.
std::vector<Icon> all_icons() {
    std::vector<Icon> all;
    for (auto part : {icon_set::terrain_icons, icon_set::alert_icons, icon_set::info_icons,
                      icon_set::poi_icons, icon_set::sign_icons}) {
        auto icons = part();
        all.insert(all.end(), icons.begin(), icons.end());
    }
    return all;
}

// QImage's constructor leaves the pixels uninitialised, so the transparent fill is what gives each
// icon a clean background. Only the width varies; the height stays at kSide.
QImage blank(int width) {
    QImage image(width, icon_set::kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Each icon gets a new image and a new painter, so a clip, pen or transform that a draw function
// leaves behind cannot reach the next icon. The entry's `draw` pointer must be set, which holds
// for entries whose source is `drawn`.
QImage drawn(const Icon& icon) {
    QImage image = blank(icon.width);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    icon.draw(p);
    return image;
}

// The SVG in black ink, fitted into the square with a margin (the sets draw edge to edge).
QImage rendered(const Icon& icon, const QString& folder, QString& error) {
    // On failure the function sets `error` and returns a null image, and write_icons tests for
    // that null image.
    QFile file(QDir(folder).filePath(icon.svg + QStringLiteral(".svg")));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return {};
    }
    QByteArray svg = file.readAll();
    // currentColor takes its value from surrounding styling, which a lone file lacks, so it is
    // replaced with a fixed ink. #111111 is 17, 17, 17 in decimal, the same as kInk, so SVG and
    // drawn icons match.
    svg.replace("currentColor", "#111111");
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        error = file.fileName() + QStringLiteral(": not a valid SVG");
        return {};
    }
    QImage image = blank(icon.width);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The margin is taken off both sides: 8 leaves a square of 96 - 16 = 80 px for Maki, and 3
    // leaves 90 px for Tabler. The square is centred across the image, so an icon wider than 96 px
    // would get equal space left and right.
    const double margin = icon.source == Icon::Source::maki ? 8 : 3;
    const double side = icon_set::kSide - 2 * margin;
    renderer.render(&p, QRectF((icon.width - side) / 2, margin, side, side));
    return image;
}

// Decides which files the cleanup in write_icons may delete: one of the letters t, a, i, p or s,
// then a digit, and a .png ending, in either case. "a04_buca.png" matches; "LICENSES.md" does not
// and so stays in the folder.
bool is_palette_png(const QString& name) {
    static const QRegularExpression rule(QStringLiteral("^[taips]\\d+.*\\.png$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return rule.match(name).hasMatch();
}

// Writes the icons one by one and stops with 1 at the first failure. Icons saved up to then stay
// on disk, and the cleanup is not reached, so old icons are removed only after the whole set has
// been written.
int write_icons(const QString& out_dir, const QString& tabler_dir, const QString& maki_dir) {
    if (!QDir().mkpath(out_dir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out_dir));
        return 1;
    }
    QSet<QString> made;
    for (const Icon& icon : all_icons()) {
        QString error;
        const QImage image = icon.source == Icon::Source::drawn    ? drawn(icon)
                             : icon.source == Icon::Source::tabler ? rendered(icon, tabler_dir, error)
                                                                   : rendered(icon, maki_dir, error);
        const QString path = QDir(out_dir).filePath(icon.file);
        // `error` is filled only by rendered(). If it is empty here, the image was made and the
        // save failed, so the message names the output path instead.
        if (image.isNull() || !image.save(path, "PNG")) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(icon.file),
                         qPrintable(error.isEmpty() ? QStringLiteral("cannot write ") + path : error));
            return 1;
        }
        made.insert(icon.file);
    }
    // Icons dropped from the set must not linger in the program folder.
    const QDir out(out_dir);
    for (const QString& name : out.entryList(QDir::Files))
        if (is_palette_png(name) && !made.contains(name))
            QFile::remove(out.filePath(name));
    return 0;
}

// Gives "?" when package.json cannot be opened. A file that is not valid JSON, or has no version
// string, gives an empty string, since Qt's JSON classes return empty values for missing ones.
QString package_version(const QString& package_dir) {
    QFile file(QDir(package_dir).filePath(QStringLiteral("package.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("version")).toString();
}

// The trimming lets print_licenses put exactly one line break between the text and the closing
// code fence. A file that cannot be opened gives an empty string.
QString licence_text(const QString& package_dir, const QString& file_name) {
    QFile file(QDir(package_dir).filePath(file_name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

int print_licenses(const QString& tabler_package, const QString& maki_package) {
    QTextStream out(stdout);
    const QString tabler =
        QStringLiteral("Tabler Icons %1 (`@tabler/icons`)").arg(package_version(tabler_package));
    const QString maki = QStringLiteral("Maki %1 (`@mapbox/maki`)").arg(package_version(maki_package));
    out << "# Icons shipped with Marvane\n\n"
        << "The palette icons in this folder are made at build time by `tools/icon_set*.cpp`: the rally\n"
        << "symbols and road signs are drawn by that tool; the others are icons of two SVG sets from npm,\n"
        << "rendered to PNG in black. Sizes are 96 px high.\n\n"
        << "| File | Source | Licence |\n|---|---|---|\n";
    // One table row per icon, in the order of all_icons(). The row starts here, and each case adds
    // the source and licence cells and ends the line, so a new Source value needs its own case or
    // its rows stay open.
    for (const Icon& icon : all_icons()) {
        out << "| " << icon.file << " | ";
        switch (icon.source) {
        case Icon::Source::drawn:
            out << "drawn by Marvane's icon tool | GPL-3.0-or-later (as Marvane) |\n";
            break;
        case Icon::Source::tabler:
            out << tabler << ", icon `" << icon.svg << "` (outline) | MIT |\n";
            break;
        case Icon::Source::maki:
            out << maki << ", icon `" << icon.svg << "` | CC0-1.0 |\n";
            break;
        }
    }
    out << "\n## Tabler Icons licence (MIT)\n\n```\n"
        << licence_text(tabler_package, QStringLiteral("LICENSE"))
        << "\n```\n\n## Maki licence\n\nMaki is dedicated to the public domain under CC0 1.0 Universal "
        << "(https://creativecommons.org/publicdomain/zero/1.0/); its `LICENSE.txt` holds the full text.\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The platform plugin is chosen while QGuiApplication is constructed, so this has to come
    // first. The offscreen plugin lets the tool run in a build without a display; a value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // This test must stay ahead of the plain one. Both forms have four entries, counting the
    // program name, so the other order would take "--licenses" for OUT_DIR.
    if (args.size() == 4 && args[1] == QStringLiteral("--licenses"))
        return print_licenses(args[2], args[3]);
    if (args.size() == 4)
        return write_icons(args[1], args[2], args[3]);
    std::fprintf(stderr, "usage: marvane_icon_set OUT_DIR TABLER_SVG_DIR MAKI_SVG_DIR\n"
                         "       marvane_icon_set --licenses TABLER_PACKAGE MAKI_PACKAGE\n");
    return 2;
}
