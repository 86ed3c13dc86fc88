/*
 * Builds the file names for pasted and renamed palette icons. Both kinds end in first_free_png,
 * which asks the caller's callback about each candidate, so nothing here touches the disk or
 * reserves a name. A renamed icon keeps the number parsed from its old name.
 */
#include "palette/icon_file_names.h"

#include "palette/icon_names.h"

#include <QRegularExpression>

#include <algorithm>

namespace marvane {

namespace {

// base + ".png", else base + "_k.png" with the first k = 1, 2, ... not taken.
QString first_free_png(const QString& base, const NameTaken& taken) {
    QString name = base + QStringLiteral(".png");
    // An empty callback counts every name as free; calling it would throw.
    for (int k = 1; taken && taken(name); ++k)
        name = base + QStringLiteral("_%1.png").arg(k);
    return name;
}

} // namespace

int next_paste_number(const QString& prefix, const QStringList& user_file_names) {
    const QRegularExpression rule(
        QStringLiteral("^%1(\\d+)[-_]?.*\\.png$").arg(QRegularExpression::escape(prefix)),
        QRegularExpression::CaseInsensitiveOption);
    int largest = 0;
    for (const QString& name : user_file_names) {
        const QRegularExpressionMatch m = rule.match(name);
        bool ok = false;
        const int num = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
        // A number too large for int leaves ok false and is skipped. Gaps are not filled: numbers
        // 2 and 7 give 8.
        if (ok)
            largest = std::max(largest, num);
    }
    return largest + 1;
}

QString paste_file_name(const QString& prefix, int num, const NameTaken& taken) {
    return first_free_png(prefix + tile_number_text(num) + QStringLiteral("_icona"), taken);
}

QString clean_icon_label(const QString& text) {
    static const QRegularExpression others(QStringLiteral("[^a-z0-9_]+"));
    // Lower case has to come first, or the pattern would replace capitals: "Curva Stretta!"
    // becomes "curva_stretta_", then loses its last underscore.
    QString label = text.trimmed().toLower();
    label.replace(others, QStringLiteral("_"));
    while (label.startsWith(u'_'))
        label.remove(0, 1);
    while (label.endsWith(u'_'))
        label.chop(1);
    return label.isEmpty() ? QStringLiteral("icona") : label;
}

std::optional<QString> renamed_icon_file_name(const QString& old_name, const QString& label,
                                              const NameTaken& taken) {
    static const QRegularExpression rule(QStringLiteral("^([taips])(\\d+).*?(\\.png)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = rule.match(old_name);
    bool ok = false;
    const int num = m.hasMatch() ? m.captured(2).toInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    // The number is padded afresh and the old label dropped: "T7_old.png" with label "curva" gives
    // "t07_curva.png".
    return first_free_png(m.captured(1).toLower() + tile_number_text(num) + u'_' + label, taken);
}

} // namespace marvane
