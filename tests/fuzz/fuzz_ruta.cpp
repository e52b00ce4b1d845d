// The safe-path rule for paths taken from documents and servers.
#include "platform/store/Paths.h"

#include <QDir>
#include <QString>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString path = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!isSafeRelativePath(path)) return 0;
    // A safe path stays below the folder it is joined to and names the same file everywhere:
    // already clean, relative, with nothing a URL would decode or cut.
    const QString root = QStringLiteral("/storage");
    const QString joined = QDir::cleanPath(root + QLatin1Char('/') + path);
    if (!joined.startsWith(root + QLatin1Char('/')) || joined != root + QLatin1Char('/') + path) std::abort();
    for (const QChar c : path)
        if (c.unicode() < 0x20 || c == QLatin1Char('%') || c == QLatin1Char('?') || c == QLatin1Char('#') ||
            c == QLatin1Char('\\') || c == QLatin1Char(':'))
            std::abort();
    if (!path.contains(QLatin1Char('/'))) std::abort();
    return 0;
}
