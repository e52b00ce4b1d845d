#include "Translations.h"

#include <array>

namespace art::words {

namespace {

int index(const QString &language) {
    const auto &all = languages();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == language) return int(i);
    return 0;
}

// Columns: Spanish, English, German, French.
const std::array<std::array<const char *, 4>, 21> strip = {{
    {"Superficie", "Floor area", "Fläche", "Surface"},
    {"Reconstrucciones", "Reconstructions", "Rekonstruktionen", "Reconstitutions"},
    {"Animatrónicos", "Animatronics", "Animatronik", "Animatroniques"},
    {"Fósiles", "Fossils", "Fossilien", "Fossiles"},
    {"Espectáculos", "Shows", "Vorführungen", "Spectacles"},
    {"Cine 3D", "3D cinema", "3D-Kino", "Cinéma 3D"},
    {"Realidad aumentada", "Augmented reality", "Erweiterte Realität", "Réalité augmentée"},
    {"Huellas", "Footprints", "Fußspuren", "Empreintes"},
    {"Huesos", "Bones", "Knochen", "Os"},
    {"Coordenadas", "Coordinates", "Koordinaten", "Coordonnées"},
    {"Localidad", "Town", "Ort", "Localité"},
    {"Autor de la foto", "Photo by", "Foto von", "Photo de"},
    {"Saurópodos", "Sauropods", "Sauropoden", "Sauropodes"},
    {"Desconocido", "Unknown", "Unbekannt", "Inconnu"},
    {"Tireóforos", "Thyreophorans", "Thyreophoren", "Thyréophores"},
    {"Ceratopsios", "Ceratopsians", "Ceratopsier", "Cératopsiens"},
    {"Paquicefalosaurios", "Pachycephalosaurs", "Pachycephalosaurier", "Pachycéphalosaures"},
    {"Ornitópodos", "Ornithopods", "Ornithopoden", "Ornithopodes"},
    {"Terópodos", "Theropods", "Theropoden", "Théropodes"},
    {"Entre nosotros", "Among us", "Unter uns", "Parmi nous"},
    {"Otros", "Others", "Andere", "Autres"},
}};

const std::array<const char *, 4> join = {"¡Únete!", "Join us!", "Mach mit!", "Rejoins-nous\u00A0!"};

} // namespace

const std::vector<Language> &languages() {
    static const std::vector<Language> all = {{"es"}, {"en"}, {"ds"}, {"fr"}};
    return all;
}

QString joinUs(const QString &language) {
    return QString::fromUtf8(join[index(language)]);
}

QString stripLabel(int code, const QString &language) {
    if (code < 0 || code >= int(strip.size())) return {};
    return QString::fromUtf8(strip[code][index(language)]);
}

} // namespace art::words
