#include "platform/device/DeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>

#if defined(Q_OS_ANDROID)
#include <QJniObject>
#elif defined(Q_OS_IOS)
#include <sys/utsname.h>
#endif

namespace {

std::optional<DeviceInfo> &injected() {
    static std::optional<DeviceInfo> info;
    return info;
}

// Android defines Q_OS_LINUX too, so it is tested first.
QString platformCode() {
#if defined(Q_OS_ANDROID)
    return QStringLiteral("AND");
#elif defined(Q_OS_IOS)
    return QStringLiteral("IOS");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("MAC");
#elif defined(Q_OS_WIN)
    return QStringLiteral("WIN");
#else
    return QStringLiteral("LNX");
#endif
}

QString systemDescription() {
    QString text = QSysInfo::prettyProductName();
#if defined(Q_OS_IOS)
    // "iOS 16.1" does not say which device it is; the hardware model ("iPad13,1") does.
    utsname names;
    if (uname(&names) == 0) text += QLatin1Char(' ') + QString::fromLatin1(names.machine);
#endif
    return text;
}

QString deviceMaker() {
#if defined(Q_OS_ANDROID)
    return QJniObject::getStaticObjectField("android/os/Build", "MANUFACTURER", "Ljava/lang/String;")
        .toString();
#elif defined(Q_OS_DARWIN)
    return QStringLiteral("Apple");
#else
    return {};
#endif
}

} // namespace

DeviceInfo DeviceInfo::read() {
    return injected() ? *injected() : fromSystem();
}

void DeviceInfo::inject(std::optional<DeviceInfo> info) {
    injected() = std::move(info);
}

DeviceInfo DeviceInfo::fromSystem() {
    DeviceInfo info;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        info.screenWidth = size.width();
        info.screenHeight = size.height();
        info.dpi = screen->physicalDotsPerInch();
        if (screen->physicalDotsPerInchY() > 0)
            info.pixelAspectRatio = screen->physicalDotsPerInchX() / screen->physicalDotsPerInchY();
    }
    info.system = systemDescription();
    info.productType = QSysInfo::productType();
    info.kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    info.cpu = QSysInfo::currentCpuArchitecture();
    info.maker = deviceMaker();
    info.runtimeVersion = platformCode() + QLatin1Char(' ') + QSysInfo::productVersion() +
                          QStringLiteral(" Qt ") + QString::fromLatin1(qVersion());
    return info;
}
