#pragma once

#include <QString>

namespace art {

// Writes the app icon as <outputDir>/<n>x<n>/apps/dinoapp.png for the usual desktop sizes.
bool appIcons(const QString &outputDir);

} // namespace art
