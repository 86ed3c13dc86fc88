#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace marvane::test {

// What xmllint says of files checked against schema: empty when they validate, its messages when
// they do not; nullopt when xmllint cannot be started.
inline std::optional<QString> schema_errors(const QString& schema, const QStringList& files) {
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), QStringList{QStringLiteral("--noout"), QStringLiteral("--nonet"),
                                                         QStringLiteral("--schema"), schema} +
                                                 files);
    if (!xmllint.waitForStarted() || !xmllint.waitForFinished(60000))
        return std::nullopt;
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    const QString errors = QString::fromLocal8Bit(xmllint.readAllStandardError());
    return errors.isEmpty() ? QStringLiteral("xmllint failed") : errors;
}

} // namespace marvane::test
