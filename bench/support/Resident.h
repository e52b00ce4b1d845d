#pragma once

#include <QByteArray>
#include <QFile>

// The process's own memory figures, from /proc/self.
namespace resident {

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM", "RssAnon", "RssFile").
inline double statusMb(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The peak resident size starts again from the current one.
inline void resetPeak() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

} // namespace resident
