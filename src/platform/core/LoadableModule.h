#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

// A part of the platform built as a library of its own and loaded at its first use, not at the
// program's start: what it links (Qt WebEngine, Qt Multimedia and the sound libraries) costs the
// start nothing. Once loaded it stays for the rest of the run.
namespace LoadableModule {

// Loads the module file and finds the function it exports under `factoryName`. When either fails,
// says so in a warning that begins with `prefix` (as "WebModule: no web pages") and returns nullptr.
QFunctionPointer factory(const QString &file, const char *factoryName, const QString &prefix);

// What the module's factory (a function of no arguments) makes, owned by the caller; nullptr when
// the module or its factory cannot be had.
template <class T>
std::unique_ptr<T> make(const QString &file, const char *factoryName, const QString &prefix) {
    const auto create = reinterpret_cast<T *(*)()>(factory(file, factoryName, prefix));
    return create ? std::unique_ptr<T>(create()) : nullptr;
}

// A module's file: `name` in the folder of the platform's own library (the build folder, or the
// app's private library folder of an install), unless a test chose another.
class File {
public:
    explicit File(QString name) : name_(std::move(name)) {}
    QString path() const;
    // An empty path restores the default.
    void choose(QString file) { chosen_ = std::move(file); }

private:
    QString name_;
    QString chosen_;
};

} // namespace LoadableModule
