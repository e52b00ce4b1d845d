#include "platform/scene/FontLibrary.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

namespace {

const QStringList &shippedClasses() {
    static const QStringList classes = {QStringLiteral("fuenteR"),  QStringLiteral("fuenteB"),
                                        QStringLiteral("fuenteSR"), QStringLiteral("fuenteSB"),
                                        QStringLiteral("fuenteD"),  QStringLiteral("Hand"),
                                        QStringLiteral("fuenteJ"),  QStringLiteral("SensationRegularItalic")};
    return classes;
}

QHash<QString, QString> &loadedFamilies() {
    static QHash<QString, QString> families;
    return families;
}

} // namespace

void FontLibrary::load(const QString &fontsDir) {
    const QDir dir(fontsDir);
    for (const QString &className : shippedClasses()) {
        if (loadedFamilies().contains(className)) continue;
        QString file;
        for (const char *suffix : {".ttf", ".otf"}) {
            file = dir.filePath(className + QLatin1String(suffix));
            if (QFileInfo::exists(file)) break;
            file.clear();
        }
        if (file.isEmpty()) {
            qWarning() << "FontLibrary: no font file for" << className << "in" << fontsDir;
            continue;
        }
        const int id = QFontDatabase::addApplicationFont(file);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty()) {
            qWarning() << "FontLibrary: could not load" << file;
            continue;
        }
        loadedFamilies().insert(className, families.first());
    }
}

QString FontLibrary::family(const QString &className) {
    return loadedFamilies().value(className, deviceFamily());
}

QString FontLibrary::deviceFamily() {
    static const QString family = [] {
        QFont sans(QStringLiteral("sans-serif"));
        sans.setStyleHint(QFont::SansSerif);
        return QFontInfo(sans).family();
    }();
    return family;
}
