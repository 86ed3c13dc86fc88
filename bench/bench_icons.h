/*
 * Gives benchmarks real image files to load; they last no longer than the caller's temporary
 * folder.
 */
#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>

// Eight coloured 64 x 48 icons t01_icona.png .. t08_icona.png written into dir; their paths.
inline QStringList write_icons(const QTemporaryDir& dir) {
    QStringList files;
    for (int i = 0; i < 8; ++i) {
        QImage img(64, 48, QImage::Format_ARGB32);
        // Hues run from 0 to 280 in steps of 40, inside the range fromHsv accepts.
        img.fill(QColor::fromHsv(i * 40, 200, 220));
        const QString path =
            QDir(dir.path()).filePath(QStringLiteral("t%1_icona.png").arg(i + 1, 2, 10, QChar('0')));
        img.save(path);
        files << path;
    }
    return files;
}
