#include "components/dateUtils.h"

#include <QRegularExpression>

namespace {
constexpr int hoursOnClock = 12;
constexpr qint64 msPerMinute = 60 * 1000;
const QString sinFecha = QStringLiteral("Invalid Date");
} // namespace

QDateTime dateUtils::leoFecha(const QString &sello) {
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*(\d{4})/(\d{1,2})/(\d{1,2})\s+(\d{1,2}):(\d{2})\s*(AM|PM)\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = forma.match(sello);
    if (!m.hasMatch()) return {};
    const int hora12 = m.captured(4).toInt();
    const int minuto = m.captured(5).toInt();
    if (hora12 > hoursOnClock || minuto > 59) return {};
    // 12 AM is the first hour of the day and 12 PM the first after noon; 0 reads as 12 (the base
    // stamp "1970/1/1 0:01 PM" is a minute past noon).
    const bool tarde = m.captured(6).compare(QLatin1String("PM"), Qt::CaseInsensitive) == 0;
    const int hora = hora12 % hoursOnClock + (tarde ? hoursOnClock : 0);
    const QDate dia(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!dia.isValid()) return {};
    return QDateTime(dia, QTime(hora, minuto), Qt::LocalTime);
}

QString dateUtils::sello(const QDateTime &fecha) {
    if (!fecha.isValid()) return {};
    return fecha.toString(QStringLiteral("yyyy/M/d h:mm AP"));
}

int dateUtils::comparo(const QDateTime &a, const QDateTime &b) {
    if (!a.isValid() || !b.isValid()) return -1;
    const qint64 ma = a.toMSecsSinceEpoch() / msPerMinute;
    const qint64 mb = b.toMSecsSinceEpoch() / msPerMinute;
    if (ma > mb) return 1;
    if (ma < mb) return 0;
    return -1;
}

QDateTime dateUtils::mayorDate(const QList<QDateTime> &fechas) {
    if (fechas.isEmpty()) return {};
    // Sorted ascending by `comparo`, a pair ends with its second date unless the first is later
    // (a pair that compares as neither keeps its order); walking the list extends that to any length.
    QDateTime ultima = fechas.first();
    for (qsizetype i = 1; i < fechas.size(); ++i)
        if (comparo(ultima, fechas[i]) != 1) ultima = fechas[i];
    return ultima;
}

QString dateUtils::texto(const QDateTime &fecha) {
    return fecha.isValid() ? fecha.toString(Qt::ISODate) : sinFecha;
}

bool dateUtils::haCambiado(const QString &selloLocal, const QString &selloServidor) {
    const QDateTime local = leoFecha(selloLocal);
    return texto(mayorDate({local, leoFecha(selloServidor)})) != texto(local);
}
