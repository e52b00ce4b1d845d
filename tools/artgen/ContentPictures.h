#pragma once

#include <QString>

namespace art {
class Output;

// Draws the pictures named by the content manifests (pictures_*.tsv: path, width, height, subject).
// Returns how many of the expected manifests were not found.
int contentPictures(Output &out, const QString &manifestDir);

} // namespace art
