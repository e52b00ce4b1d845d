#include "includes/detect.h"

#include "Main.h"
#include "platform/device/DeviceInfo.h"

namespace {
DeviceRecord leoDispositivo() {
    const DeviceInfo info = DeviceInfo::read();
    DeviceRecord r;
    r.screenX = info.screenWidth;
    r.screenY = info.screenHeight;
    r.sitema = info.system;
    r.manufactura = info.maker;
    r.screenDPI = info.dpi;
    r.pixelAspectRatio = info.pixelAspectRatio;
    r.version = info.runtimeVersion;
    return r;
}
} // namespace

QString detect::clasificar(const QString &sitema, const QString &version) {
    const QString s = sitema.toUpper();
    QString clase;
    if (s.contains("WINDOWS"))
        clase = "windows";
    else if (s.contains("MAC"))
        clase = "mac";
    else if (s.contains("IPHONE") || s.contains("IPAD") || s.contains("IPOD"))
        clase = "ios";
    // The runtime's platform code wins over the system text.
    if (version.contains("AND")) clase = "android";
    return clase;
}

void detect::detectar() {
    Main::log("Detect");
    DeviceRecord r = leoDispositivo();
    r.dispositivo = clasificar(r.sitema, r.version);
    Main::_device = r;
    Main::log("Device Info:" + QStringList{QString::number(r.screenY), QString::number(r.screenX), r.sitema,
                                           r.manufactura, QString::number(r.screenDPI),
                                           QString::number(r.pixelAspectRatio), r.version}
                                   .join(" / "));
}
