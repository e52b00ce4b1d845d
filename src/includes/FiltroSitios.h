#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// The finder's filter rule, apart from the panel that edits it. A site's codes come from its
// comma-separated `@resumen`; the applied selection gives, per family, the comma-joined codes that
// are on. Within a family one shared code is enough; a site must match all three families (the
// three characteristic groups count as one family).
namespace filtroSitios {

// The five applied texts, in the order of the selection lists.
struct Seleccion {
    QString continentes, tipos, caracteristicas, caracteristicas2, caracteristicas3;
};

// Codes of a comma-joined text, empty ones dropped ("1,,7," gives 1 and 7).
QStringList codigos(const QString &unidos);
// Codes of the selected elements from element 1 on (element 0 is a list's all-mark), joined by ",".
QString uneSeleccionados(const std::vector<std::pair<QString, bool>> &lista);
// Whether a site with this `@resumen` passes. A family with nothing selected lets nothing pass.
bool pasa(const QString &resumen, const Seleccion &seleccion);
// The characteristic codes a type code governs: their rows are dimmed while the type is off.
QStringList caracteristicasDeTipo(const QString &tipo);

} // namespace filtroSitios
