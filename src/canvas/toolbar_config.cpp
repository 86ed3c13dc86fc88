#include "canvas/toolbar_config.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace marvane {

namespace {
constexpr double kNoOrder = 1000000.0;
// Containers kept: the top-level object (depth 0) and its entries (1). No field takes an array or
// an object, so those are dropped as they are read.
constexpr int kDeepestKept = 1;

// Only the entries that are objects: anything else counts as absent.
std::vector<std::pair<QString, const Json*>> entries_of(const Json& config) {
    std::vector<std::pair<QString, const Json*>> entries;
    if (!config.is_object())
        return entries;
    for (auto it = config.begin(); it != config.end(); ++it)
        if (it.value().is_object())
            entries.emplace_back(QString::fromStdString(it.key()), &it.value());
    return entries;
}

std::optional<QString> text_field(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<double> order_field(const Json& entry) {
    const auto it = entry.find("order");
    if (it == entry.end() || !it->is_number() || !std::isfinite(it->get<double>()))
        return std::nullopt;
    return it->get<double>();
}

bool on_strip(const Json& entry) {
    return text_field(entry, "position").value_or(QStringLiteral("barra")) == QLatin1String("barra");
}

ToolbarButtonSpec button_of(const QString& key, const Json& entry) {
    const QString folder = QStringLiteral("Icons/BOTTONI/");
    return {key, text_field(entry, "off").value_or(folder + key + QStringLiteral("_off.png")),
            text_field(entry, "on").value_or(folder + key + QStringLiteral("_on.png")),
            text_field(entry, "tooltip").value_or(toolbar_fallback_tooltip(key))};
}

std::vector<ToolbarButtonSpec> default_buttons() {
    std::vector<ToolbarButtonSpec> buttons;
    for (const QString& key : toolbar_default_keys())
        buttons.push_back(button_of(key, Json::object()));
    return buttons;
}

std::vector<ToolbarButtonSpec> ordered_buttons(const std::vector<std::pair<QString, const Json*>>& strip) {
    std::vector<std::pair<QString, const Json*>> sorted = strip;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return order_field(*a.second).value_or(kNoOrder) < order_field(*b.second).value_or(kNoOrder);
    });
    std::vector<ToolbarButtonSpec> buttons;
    for (const auto& [key, entry] : sorted)
        buttons.push_back(button_of(key, *entry));
    return buttons;
}

std::vector<ToolbarButtonSpec> known_buttons(const std::vector<std::pair<QString, const Json*>>& entries) {
    std::vector<ToolbarButtonSpec> buttons;
    for (const QString& key : toolbar_default_keys()) {
        const auto it =
            std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
        if (it != entries.end())
            buttons.push_back(button_of(key, *it->second));
    }
    return buttons;
}

// A button key appears once in the strip even if a file somehow names it twice.
std::vector<ToolbarButtonSpec> without_repeats(std::vector<ToolbarButtonSpec> buttons) {
    std::set<QString> seen;
    std::erase_if(buttons, [&](const ToolbarButtonSpec& b) { return !seen.insert(b.key).second; });
    return buttons;
}
} // namespace

const QStringList& toolbar_default_keys() {
    static const QStringList keys{
        QStringLiteral("porta_sotto_push_button"), QStringLiteral("delete_push_button"),
        QStringLiteral("highway_road_type"),       QStringLiteral("asphalt_road_type"),
        QStringLiteral("dirt_track_road_type"),    QStringLiteral("off_road_type"),
        QStringLiteral("bivio_push_button"),       QStringLiteral("cap_push_button"),
        QStringLiteral("text_push_button")};
    return keys;
}

QString toolbar_fallback_tooltip(const QString& key) {
    static const std::pair<const char*, const char*> known[] = {
        {"porta_sotto_push_button", "Flip H"},   {"delete_push_button", "Elimina selezionato"},
        {"highway_road_type", "Autostrada"},     {"asphalt_road_type", "Asfalto"},
        {"dirt_track_road_type", "Pista"},       {"off_road_type", "Fuoripista"},
        {"bivio_push_button", "Aggiungi bivio"}, {"cap_push_button", "Inserisci CAP"},
        {"text_push_button", "Inserisci testo"}};
    for (const auto& [button, tip] : known)
        if (key == QLatin1String(button))
            return QString::fromLatin1(tip);
    return QString(key).replace(QLatin1Char('_'), QLatin1Char(' '));
}

Json parse_toolbar_config(const QByteArray& text) {
    const Json::parser_callback_t shallow = [](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        return !opens || depth <= kDeepestKept;
    };
    Json config = Json::parse(text.cbegin(), text.cend(), shallow, false);
    if (config.is_discarded())
        return Json::object();
    // A dropped field leaves its key behind, holding the parser's "discarded" mark.
    for (auto& entry : config)
        if (entry.is_object())
            for (auto it = entry.begin(); it != entry.end();)
                it = it->is_discarded() ? entry.erase(it) : std::next(it);
    return config;
}

std::vector<ToolbarButtonSpec> toolbar_buttons(const Json& config) {
    const auto entries = entries_of(config);
    if (entries.empty())
        return default_buttons();
    std::vector<std::pair<QString, const Json*>> strip;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(strip),
                 [](const auto& e) { return on_strip(*e.second); });
    const bool any_order = std::any_of(strip.begin(), strip.end(),
                                       [](const auto& e) { return order_field(*e.second).has_value(); });
    return without_repeats(any_order ? ordered_buttons(strip) : known_buttons(entries));
}

} // namespace marvane
