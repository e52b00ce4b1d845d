#include "platform/web/WebModule.h"

#include "platform/core/LoadableModule.h"
#include "platform/web/WebEngine.h"

#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Exported by Qt GUI without a public declaration; Qt WebEngine sets its shared context with it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// Qt WebEngine needs the GL context that all others share (without one, Qt 6.4 crashes on the
// first page). Qt::AA_ShareOpenGLContexts would have the application object make it at start-up,
// loading the GL driver for a run that may never show a page; it is made here instead, before the
// module, so that Qt WebEngine finds it as if it had been there from the start. Like the module, it
// stays for the rest of the run: the engine holds on to it until the process ends.
void shareGlContexts() {
    if (QOpenGLContext::globalShareContext()) return;
    auto *context = new QOpenGLContext;
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

LoadableModule::File &moduleFile() {
    static LoadableModule::File file(QStringLiteral("libdinoweb.so"));
    return file;
}

} // namespace

QString WebModule::file() {
    return moduleFile().path();
}

void WebModule::setFile(const QString &file) {
    moduleFile().choose(file);
}

std::unique_ptr<WebEngine> WebModule::loadEngine() {
    // Never unloaded: Chromium cannot be taken out of a process it has started in.
    shareGlContexts();
    return LoadableModule::make<WebEngine>(file(), factoryName, QStringLiteral("WebModule: no web pages"));
}
