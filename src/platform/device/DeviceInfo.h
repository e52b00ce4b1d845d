#pragma once

#include <QString>
#include <optional>

// What the system says about the device, read once from Qt.
struct DeviceInfo {
    int screenWidth = 0; // the primary screen in device pixels
    int screenHeight = 0;
    QString system;      // the system's own description, e.g. "Windows 10 Version 2009"
    QString productType; // Qt's short name: "windows", "macos", "ios", "android", "debian", ...
    QString kernel;      // kernel type and version
    QString cpu;         // CPU architecture
    QString maker;       // the device maker; empty where the system does not say
    double dpi = 0;      // physical dots per inch
    double pixelAspectRatio = 1;
    // A platform code ("AND", "IOS", "MAC", "WIN", "LNX"), the system version and the Qt version.
    QString runtimeVersion;

    // The injected record when there is one, else the system's.
    static DeviceInfo read();
    static DeviceInfo fromSystem();
    // Tests stand in a device of their own; std::nullopt goes back to the system's.
    static void inject(std::optional<DeviceInfo> info);
};
