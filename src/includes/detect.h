#pragma once

#include "includes/DeviceRecord.h"

// Device detection: fills the device record and its system class.
class detect {
public:
    void detectar();

    // The system class of a system text and runtime version ("" when no rule applies).
    static QString clasificar(const QString &sitema, const QString &version);
};
