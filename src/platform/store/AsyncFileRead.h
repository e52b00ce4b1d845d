#pragma once

#include "platform/store/FileStore.h"

#include <QString>
#include <functional>

// A whole-file read whose result arrives on a later turn of the event loop than the call, on the
// GUI thread, as every load of the app does.
class AsyncFileRead {
public:
    static void read(const QString &path, std::function<void(const FileRead &)> done);
};
