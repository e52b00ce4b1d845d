#pragma once

#include <QString>

namespace art {

// Writes review sheets of every picture under imgs/ and imagenes/: thumbnails with their file names.
bool contactSheets(const QString &assetsRoot, const QString &outputDir);

} // namespace art
