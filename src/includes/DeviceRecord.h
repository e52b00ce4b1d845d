#pragma once

#include <QString>

// The device record `_device`: written once at start-up by `detect`.
struct DeviceRecord {
    double screenY = 0;  // screen resolution, vertical pixels
    double screenX = 0;  // screen resolution, horizontal pixels
    QString sitema;      // the operating system's description
    QString manufactura; // the device maker
    double screenDPI = 0;
    double pixelAspectRatio = 1;
    QString version;     // runtime version; begins with a platform code ("AND" on Android)
    QString dispositivo; // "windows", "mac", "ios", "android", or empty when none applies
};
