#pragma once
// Wires the app objects into a QML engine; used by the app, the UI tests and
// the benchmarks.

class QQmlEngine;

namespace blinkwerk {

class App_Template;
class Display;
class DesktopAdSdk;
class Appearance;

// Attaches `app`, `display`, `ads` and `appearance` to `engine` as its
// singletons App, Display, Ads and Appearance (module "Blinkwerk"), before
// the engine loads anything (no appearance: the system's), and loads the
// embedded fonts (once).
void setupQml(QQmlEngine &engine, App_Template *app, Display *display, DesktopAdSdk *ads,
              Appearance *appearance = nullptr);
// Only what compiling the QML needs (where the module "Blinkwerk" lies), so
// that the engine can compile the window before the app objects exist;
// setupQml does it as well.
void addQmlImportPath(QQmlEngine &engine);
// The URL of the main window's QML.
const char *mainQmlUrl();

}  // namespace blinkwerk
