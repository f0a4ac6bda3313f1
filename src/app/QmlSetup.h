#pragma once
// Wires the app objects into a QML engine; used by the app, the UI tests and
// the benchmarks.

class QQmlEngine;

namespace blinkwerk {

class App_Template;
class Display;
class DesktopAdSdk;

// Attaches `app`, `display` and `ads` to `engine` as its singletons App,
// Display and Ads (module "Blinkwerk"), before the engine loads anything,
// and loads the embedded fonts (once).
void setupQml(QQmlEngine &engine, App_Template *app, Display *display, DesktopAdSdk *ads);
// The URL of the main window's QML.
const char *mainQmlUrl();

}  // namespace blinkwerk
