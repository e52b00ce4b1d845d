#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One entry of the server's list whose file must be fetched again.
struct CambioArchivo {
    qsizetype indice; // its position in the server's list
    QString anterior; // the stamp it replaces
    QString nuevo;    // the server's stamp
};

// Pairs the stored and the server's entries of one kind by position and gives, in order, those
// whose stamp changed. An entry past the end of the stored list is new: it is compared with
// `selloBase`, a stamp older than any. Stored entries past the end of the server's list are dropped.
std::vector<CambioArchivo> cambiosActualizacion(const QStringList &sellosGuardados,
                                                const QStringList &sellosServidor, const QString &selloBase);
