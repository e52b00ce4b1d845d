// The date stamp parser ("2014/5/12 6:03 PM") and the rule that compares two stamps. Input: one
// stamp, or two separated by a newline.
#include "components/dateUtils.h"

#include <QByteArray>
#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = text.indexOf(QLatin1Char('\n'));
    const QString local = cut < 0 ? text : text.left(cut);
    const QString server = cut < 0 ? QStringLiteral("2014/5/12 6:03 PM") : text.mid(cut + 1);

    const QDateTime date = dateUtils::leoFecha(local);
    if (date.isValid()) {
        // A readable stamp writes back to one that reads as the same minute.
        const QDateTime back = dateUtils::leoFecha(dateUtils::sello(date));
        if (!back.isValid() || dateUtils::comparo(date, back) != -1) std::abort();
    }
    // A stamp is never newer than itself.
    if (dateUtils::haCambiado(local, local)) std::abort();
    (void)dateUtils::haCambiado(local, server);
    (void)dateUtils::mayorDate({date, dateUtils::leoFecha(server)});
    return 0;
}
