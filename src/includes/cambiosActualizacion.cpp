#include "includes/cambiosActualizacion.h"

#include "components/dateUtils.h"

std::vector<CambioArchivo> cambiosActualizacion(const QStringList &sellosGuardados,
                                                const QStringList &sellosServidor, const QString &selloBase) {
    std::vector<CambioArchivo> cambios;
    for (qsizetype i = 0; i < sellosServidor.size(); ++i) {
        const QString anterior = i < sellosGuardados.size() ? sellosGuardados[i] : selloBase;
        if (dateUtils::haCambiado(anterior, sellosServidor[i]))
            cambios.push_back({i, anterior, sellosServidor[i]});
    }
    return cambios;
}
