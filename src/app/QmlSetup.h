#pragma once
// Wires the app objects into QML; used by the app and the UI tests.

class QObject;

namespace blinkwerk {

class App_Template;
class Display;
class Appearance;

// Makes `app`, `display`, `ads` and `appearance` the singletons App,
// Display, Ads and Appearance of module "Blinkwerk.Native" for engines
// created from now on (no appearance: the system's), registers the screen
// types (once) and loads the embedded fonts (once).
void setupQml(App_Template *app, Display *display, QObject *ads, Appearance *appearance = nullptr);
// The URL of the main window's QML.
const char *mainQmlUrl();

}  // namespace blinkwerk
