#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The date stamps of asset references ("2014/5/12 6:03 PM": no leading zeros, a 12-hour clock,
// local time) and the rule that decides whether the server's copy of a file is newer.
class dateUtils {
public:
    // An invalid date when the stamp cannot be read.
    static QDateTime leoFecha(const QString &sello);
    // The stamp form of a date (empty for an invalid one).
    static QString sello(const QDateTime &fecha);
    // 1 when `a` is later, 0 when it is earlier, -1 when neither (equal, or either unreadable).
    // Stamps carry minutes, so dates are compared to the minute.
    static int comparo(const QDateTime &a, const QDateTime &b);
    // The last date of the list once sorted by `comparo`.
    static QDateTime mayorDate(const QList<QDateTime> &fechas);
    // The text a date is compared by; every unreadable date has the same one.
    static QString texto(const QDateTime &fecha);
    // The server's file counts as changed when the latest of [local, server] does not read as the
    // local date: a later server stamp, or exactly one of the two unreadable.
    static bool haCambiado(const QString &selloLocal, const QString &selloServidor);
};
