#pragma once

#include <QString>
#include <memory>

class AudioEngine;

// The sounds' engine (Qt Multimedia's audio output and libmpg123) is built into a module of its
// own, loaded when the first sound is asked for: linked into the program, Qt Multimedia and the
// sound libraries it brings would be loaded before the first picture of every start.
namespace MediaModule {

// The function the module exports: a new engine, owned by the caller.
inline constexpr char factoryName[] = "createAudioEngine";

// The module's file: "libdinomedia.so" beside the platform's library, unless a test chose another
// (an empty path restores it).
QString file();
void setFile(const QString &file);

// Loads the module and makes its engine; nullptr, and a warning saying why, when it cannot.
std::unique_ptr<AudioEngine> loadEngine();

} // namespace MediaModule
