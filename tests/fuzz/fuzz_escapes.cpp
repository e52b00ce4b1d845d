// The decoder of the backslash escapes in document texts.
#include "components/StringHelper.h"

#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const QString decoded = StringHelper::unescapeString(text, &error);
    // Every escape is at least two characters and gives at most one (a \u pair gives two).
    if (decoded.size() > text.size()) std::abort();
    if (!text.contains(QLatin1Char('\\')) && decoded != text) std::abort();
    return 0;
}
