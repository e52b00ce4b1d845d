#pragma once

#include <QString>

// The two folders content lives in, with the same layout: the install directory (shipped files,
// read-only) and private storage (copies made or downloaded by the app).
class Paths {
public:
    // The install directory found for the running program (installDirFor its own folder); empty
    // when there is none.
    static QString installDir();
    // Where the shipped content lies relative to a program in `appDir`, so that an installed tree
    // can be moved: "<appDir>/../share/dinoapp" (the program in bin/ of an install prefix), else
    // "<appDir>/assets" (a build folder, or a bundle); empty when neither is a folder.
    static QString installDirFor(const QString &appDir);
    // The folder the platform's own library was loaded from, where the app's modules lie beside it:
    // the build folder, or the app's private library folder of an install (found from the library
    // itself, so that an installed tree can be moved); empty when it cannot be told.
    static QString libraryDir();
    // The app data location; tests give each run its own folder.
    static QString storageDir();
    // The app's cache location: what may be dropped at any time (map tiles); tests give each run
    // its own folder.
    static QString cacheDir();
    // An empty dir restores the default.
    static void setInstallDir(const QString &dir);
    static void setStorageDir(const QString &dir);
    static void setCacheDir(const QString &dir);

    static QString installPath(const QString &relativePath);
    static QString storagePath(const QString &relativePath);
    static QString cachePath(const QString &relativePath);
};

// Whether a path taken from content (a document, a server) may be joined to one of the folders
// above: relative, in the form folder/name with at least one folder, every part non-empty, no "."
// or ".." part, no backslash, no ":" (which refuses schemes such as "http:" and drive letters), no
// control character and none of "%", "?" and "#", so that the path asked of a server is the path
// stored.
// Top-level names such as the database file are the app's own and are not passed through this.
bool isSafeRelativePath(const QString &path);
