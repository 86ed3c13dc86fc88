/*
 * Translates the icon names of two other editors into palette file names and recognises their
 * distance-reset marks and speed signs. Rally Navigator ids are trimmed and put in lower case
 * before they are compared; Tulip sources are first cut down to the bare glyph name and compared
 * as written. Several keys may share one palette icon, so the translation cannot be turned round.
 * The functions keep no state and report an unknown icon as an empty result.
 */
#include "other_editors/editor_icons.h"

#include <QFileInfo>

#include <array>
#include <utility>

namespace marvane {

namespace {

using Pair = std::pair<const char*, const char*>;

// Rally Navigator's built-in icons by id, as its files carry them.
constexpr std::array kRn2Icons{
    Pair{"bffeadbd-116b-49a7-921e-20dff8deec4b", "a01_pericolo_1.png"},
    Pair{"a6c80c12-49b1-4e68-a21f-a6d48ef0a0ed", "a02_pericolo_2.png"},
    Pair{"fab72ac2-f809-4ddc-9a7a-c9a24768bb4e", "a03_pericolo_3.png"},
    Pair{"e5167bd4-314b-47d3-ba23-708182be76a9", "i01_rifornimento.png"},
    Pair{"a49a0b2e-3be5-4659-8251-8205fd4e9571", "p01_ponte.png"},
    Pair{"79f8c10f-d67b-4ba5-bf12-6a801ed79ed3", "p01_ponte.png"},
    Pair{"da5ec2a7-612a-411f-aeb2-d1f9514d3dc7", "p10_castello.png"},
    Pair{"3965bf45-97ee-4c6b-b087-0e128510c4e3", "p19_casa.png"},
    Pair{"1d752896-09fd-498d-b416-21f31a356be5", "s24_semaforo.png"},
    Pair{"0539c8e3-393b-4416-8002-b30700cf68de", "p25_galleria.png"},
    Pair{"2598a2c0-6a8b-4dc5-8211-8ad64d986bde", "a23_ostacolo.png"},
    Pair{"5d157992-6013-4bef-86cb-92fea891944c", "s05_rotatoria.png"},
    Pair{"5a4ced4c-68e2-41d3-a1b4-9c8b86ec2109", "s01_stop.png"},
    Pair{"aabe9acd-ab1b-467d-9bbb-877bb0d0da23", "t10_acqua.png"},
};
// Kept in lower case, as the table's ids are, because the keys are lowered before comparing. It
// has no entry in the table, so the palette lookup finds nothing for it.
constexpr const char* kRn2ResetId = "308c7365-bc3f-451b-9e98-531e9015024f";

// Tulip glyph names (the SVG file name without its extension).
constexpr std::array kTulipGlyphs{
    Pair{"danger-1", "a01_pericolo_1.png"},
    Pair{"danger-2", "a02_pericolo_2.png"},
    Pair{"danger-3", "a03_pericolo_3.png"},
    Pair{"fuel-zone", "i01_rifornimento.png"},
    Pair{"under-bridge", "p01_ponte.png"},
    Pair{"over-bridge", "p01_ponte.png"},
    Pair{"bridge", "p01_ponte.png"},
    Pair{"dune-L1", "t01_dune.png"},
    Pair{"dune-L2", "t02_dune_grandi.png"},
    Pair{"dune-L3", "t02_dune_grandi.png"},
    Pair{"small-dune", "t01_dune.png"},
    Pair{"abbr-DN", "t01_dune.png"},
    Pair{"sand", "t04_sabbia.png"},
    Pair{"abbr-SA", "t04_sabbia.png"},
    Pair{"stone", "t06_pietre.png"},
    Pair{"abbr-CX", "t06_pietre.png"},
    Pair{"gravel", "t08_ghiaia.png"},
    Pair{"abbr-GV", "t08_ghiaia.png"},
    Pair{"vegetation", "t13_bosco.png"},
    Pair{"roadsign_no-entry", "s03_divieto_di_accesso.png"},
    Pair{"stop", "s01_stop.png"},
    Pair{"stop-round", "s01_stop.png"},
    Pair{"roundabout", "s05_rotatoria.png"},
    Pair{"tunnel", "p25_galleria.png"},
    Pair{"house", "p19_casa.png"},
    Pair{"water", "t10_acqua.png"},
    Pair{"river", "t10_acqua.png"},
    Pair{"ford", "t09_guado.png"},
    Pair{"village", "p02_villaggio.png"},
    Pair{"town", "p03_citta.png"},
    Pair{"church", "p04_chiesa.png"},
    Pair{"mosque", "p05_moschea.png"},
    Pair{"tower", "p06_torre.png"},
    Pair{"railway", "p07_ferrovia.png"},
    Pair{"antenna", "p08_antenna.png"},
    Pair{"castle", "p10_castello.png"},
    Pair{"ruins", "p11_rovine.png"},
    Pair{"cemetery", "p12_cimitero.png"},
    Pair{"dam", "p13_diga.png"},
    Pair{"well", "p14_pozzo.png"},
    Pair{"windmill", "p15_mulino_a_vento.png"},
    Pair{"factory", "p16_fabbrica.png"},
    Pair{"farm", "p18_fattoria.png"},
    Pair{"fence", "p20_recinto.png"},
    Pair{"gate", "p21_cancello.png"},
    Pair{"monument", "p22_monumento.png"},
    Pair{"pylon", "p23_traliccio.png"},
    Pair{"airport", "p24_aeroporto.png"},
    Pair{"barrier", "p26_sbarra.png"},
    Pair{"wall", "p27_muro.png"},
    Pair{"tree", "t14_albero_isolato.png"},
    Pair{"mountain", "t16_montagna.png"},
    Pair{"snow", "t17_neve.png"},
    Pair{"swamp", "t18_palude.png"},
    Pair{"medical", "i09_pronto_soccorso.png"},
    Pair{"hospital", "i10_ospedale.png"},
    Pair{"helicopter", "i11_elisoccorso.png"},
    Pair{"police", "i20_polizia.png"},
    Pair{"parking", "i12_parcheggio.png"},
    Pair{"traffic-light", "s24_semaforo.png"},
    Pair{"speed-20", "s12_limite_20.png"},
    Pair{"speed-30", "s13_limite_30.png"},
    Pair{"speed-40", "s14_limite_40.png"},
    Pair{"speed-50", "s15_limite_50.png"},
    Pair{"speed-60", "s16_limite_60.png"},
    Pair{"speed-70", "s17_limite_70.png"},
    Pair{"speed-80", "s18_limite_80.png"},
    Pair{"speed-90", "s19_limite_90.png"},
    Pair{"speed-100", "s20_limite_100.png"},
    Pair{"speed-110", "s21_limite_110.png"},
    Pair{"speed-130", "s22_limite_130.png"},
};

// Goes through the table in order and returns the first exact match, so if a key were listed twice
// the later entry would never be reached. Upper and lower case count as different here; a caller
// that wants them equal must prepare the key.
template <std::size_t N>
std::optional<QString> find_in(const std::array<Pair, N>& table, const QString& key) {
    for (const auto& [from, to] : table)
        if (key == QLatin1String(from))
            return QString::fromLatin1(to);
    return std::nullopt;
}

// Drops the folders and whatever follows the last dot: "./assets/svg/glyphs/danger-3.svg" becomes
// "danger-3", and a bare "danger-3" stays as it is. Only the text is taken apart, so the file need
// not exist.
QString glyph_name(const QString& src) {
    return QFileInfo(src).completeBaseName();
}

} // namespace

std::optional<QString> palette_icon_for_rn2_id(const QString& id) {
    // An id added to the table must be written in lower case, or this lookup can never match it.
    return find_in(kRn2Icons, id.trimmed().toLower());
}

std::optional<QString> palette_icon_for_tulip_glyph(const QString& src) {
    // The case is left alone, because table keys such as "dune-L1" and "abbr-DN" contain capitals.
    const QString name = glyph_name(src);
    if (auto found = find_in(kTulipGlyphs, name))
        return found;
    // Every "end of speed limit" sign is one sign here.
    if (name.startsWith(QLatin1String("speed-")) && name.endsWith(QLatin1String("-end")))
        return QStringLiteral("s23_fine_limiti.png");
    // Reached too by a speed sign whose number has no table entry, such as "speed-10": it has no
    // icon, though tulip_speed_sign() still reads its limit.
    return std::nullopt;
}

// A reset has to be asked for separately, since palette_icon_for_rn2_id() gives the same empty
// result for it as for an unknown id.
bool is_rn2_reset_icon(const QString& id) {
    return id.trimmed().toLower() == QLatin1String(kRn2ResetId);
}

bool is_tulip_reset_glyph(const QString& src) {
    // Matches the whole name, so a longer name that merely begins this way is not a reset.
    return glyph_name(src) == QLatin1String("reset-distance");
}

std::optional<double> tulip_speed_sign(const QString& src) {
    const QString name = glyph_name(src);
    if (!name.startsWith(QLatin1String("speed-")))
        return std::nullopt;
    bool ok = false;
    // Skips the six characters of "speed-" and needs all the rest to be a number: "speed-50" gives
    // 50, while "speed-50-end" leaves "50-end", which fails and gives nothing. No range is checked
    // here.
    const int limit = name.mid(6).toInt(&ok);
    return ok ? std::optional<double>(limit) : std::nullopt;
}

} // namespace marvane
