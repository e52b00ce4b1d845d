#include "platform/core/LoadableModule.h"

#include "platform/store/Paths.h"

#include <QLibrary>
#include <QtDebug>

QFunctionPointer LoadableModule::factory(const QString &file, const char *factoryName,
                                         const QString &prefix) {
    QLibrary library(file);
    if (!library.load()) {
        qWarning().noquote() << prefix + ":"
                             << "cannot load" << library.fileName() << "-" << library.errorString();
        return nullptr;
    }
    const QFunctionPointer found = library.resolve(factoryName);
    if (!found) qWarning().noquote() << prefix + ":" << library.fileName() << "has no" << factoryName;
    return found;
}

QString LoadableModule::File::path() const {
    return chosen_.isEmpty() ? Paths::libraryDir() + '/' + name_ : chosen_;
}
