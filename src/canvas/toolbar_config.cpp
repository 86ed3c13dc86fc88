#include "canvas/toolbar_config.h"

#include "files/bounded_json.h"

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
// The strip holds nine buttons; a config naming far more is not a real one.
constexpr std::size_t kMaxToolbarEntries = 64;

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

// The config's events from nlohmann's SAX parser, in one pass: the top-level object and the scalar
// fields of its entries are kept (a repeated key replaces the earlier value in its place, as in a
// parsed document); arrays and objects inside an entry are skipped without being built; reading
// stops after kMaxToolbarEntries entries.
class ConfigReader final : public JsonScalarEvents<ConfigReader> {
public:
    Json result() { return _failed || !_config.is_object() ? Json::object() : std::move(_config); }

    bool start_object(std::size_t) { return start(Json::object()); }
    bool start_array(std::size_t) { return start(Json::array()); }
    bool end_object() { return end(); }
    bool end_array() { return end(); }
    bool key(std::string& k) {
        if (_skipped_from >= 0)
            return true;
        if (_depth == 1) {
            // Enough entries: the rest of the file is not read.
            if (_config.size() >= kMaxToolbarEntries && !_config.contains(k))
                return false;
            _entry = std::move(k);
        } else {
            _field = std::move(k);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        _failed = true;
        return false;
    }

    bool scalar(Json v) {
        if (_skipped_from >= 0)
            return true;
        if (_depth == 0)
            _config = std::move(v);
        else if (_depth == 1)
            _config[_entry] = std::move(v);
        else
            _config[_entry][_field] = std::move(v);
        return true;
    }

private:
    bool start(Json container) {
        if (_skipped_from >= 0) {
            ++_depth;
            return true;
        }
        if (_depth == 0) {
            if (!container.is_object())
                return false; // not a config
            _config = std::move(container);
        } else if (_depth == kDeepestKept && container.is_object()) {
            _config[_entry] = std::move(container);
        } else {
            // Neither a field nor an entry holds anything deeper: its value is dropped unread.
            if (_depth == kDeepestKept)
                _config[_entry] = Json::array();
            else
                _config[_entry].erase(_field);
            _skipped_from = _depth;
        }
        ++_depth;
        return true;
    }
    bool end() {
        if (--_depth == _skipped_from)
            _skipped_from = -1;
        return true;
    }

    Json _config;
    int _depth = 0;         // containers open around the next event
    int _skipped_from = -1; // the depth of the container being skipped, when one is
    std::string _entry;
    std::string _field;
    bool _failed = false;
};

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
    ConfigReader reader;
    Json::sax_parse(text.cbegin(), text.cend(), &reader);
    return reader.result();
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
