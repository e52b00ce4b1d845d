#pragma once

#include <QString>
#include <memory>

class WebEngine;

// The Qt WebEngine pages are built into a module of their own, loaded when the first page is asked
// for. Linked into the program, Qt WebEngine would make a GL context, and load the GL driver, as
// soon as the application object exists, whether a page is ever shown or not.
namespace WebModule {

// The function the module exports: a new engine, owned by the caller.
inline constexpr char factoryName[] = "createWebEngine";

// The module's file: "libdinoweb.so" in the folder of the platform's own library (the build folder,
// or the app's private library folder of an install), unless another was chosen.
QString file();
// Chooses another module file (tests); an empty path restores the default.
void setFile(const QString &file);

// Loads the module and makes its engine. When the module is missing or is not one, says why in
// a log line and returns nullptr. The module, once loaded, stays for the rest of the run.
std::unique_ptr<WebEngine> loadEngine();

} // namespace WebModule
