#include "platform/store/AsyncFileRead.h"

#include <QCoreApplication>
#include <QMetaObject>

void AsyncFileRead::read(const QString &path, std::function<void(const FileRead &)> done) {
    Q_ASSERT(QCoreApplication::instance());
    // Documents are small: reading them on the next turn keeps the order of loads without a worker.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [path, done = std::move(done)] { done(FileStore::read(path)); },
        Qt::QueuedConnection);
}
