#include "platform/media/MediaModule.h"

#include "platform/core/LoadableModule.h"
#include "platform/media/AudioEngine.h"

namespace {
LoadableModule::File &moduleFile() {
    static LoadableModule::File file(QStringLiteral("libdinomedia.so"));
    return file;
}
} // namespace

QString MediaModule::file() {
    return moduleFile().path();
}

void MediaModule::setFile(const QString &file) {
    moduleFile().choose(file);
}

std::unique_ptr<AudioEngine> MediaModule::loadEngine() {
    return LoadableModule::make<AudioEngine>(file(), factoryName, QStringLiteral("MediaModule: no sounds"));
}
