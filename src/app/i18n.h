#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace marvane {

using NamedValues = std::map<QString, QString>;

inline const std::vector<QString>& languages() {
    static const std::vector<QString> langs{QStringLiteral("it"), QStringLiteral("es"), QStringLiteral("en")};
    return langs;
}
bool is_language(const QString& code);

// The text of key in lang: falls back to English, then to the key itself.
QString lookup_text(const QString& lang, const QString& key);
// Replaces {name} placeholders; {{ and }} stand for single braces. Nullopt when a placeholder has
// no value or the braces do not balance.
std::optional<QString> fill_placeholders(const QString& text, const NamedValues& values);
// The lookup `t`: lookup_text, then placeholders when values are given (unreplaced text on failure).
QString translate(const QString& lang, const QString& key, const NamedValues& values = {});

// A text of the table by key with its values, looked up when it is shown, so that it reads in the
// language of that moment. A plain text that is no key reads as itself in every language.
struct UiText {
    QString key;
    NamedValues values;
    UiText() = default;
    UiText(QString text_key, NamedValues named = {}) // NOLINT: a plain text converts on purpose
        : key(std::move(text_key)), values(std::move(named)) {}
    bool empty() const { return key.isEmpty(); }
    friend bool operator==(const UiText&, const UiText&) = default;
};
QString translate(const QString& lang, const UiText& text);

// The language at start: the stored setting, else the locale name ("it_IT", "es_AR"...).
QString choose_language(const QString& stored, const QString& locale_name);

// Number of keys of a language table (all three hold the same keys).
std::vector<QString> i18n_keys(const QString& lang);

// Palette tab prefix -> title key, and toolbar button key -> tooltip key.
const std::vector<std::pair<QString, QString>>& tab_keys();
std::optional<QString> tooltip_key(const QString& button_key);

} // namespace marvane
