#pragma once
// Wires the app objects into QML; used by the app and the UI tests.

class QObject;

namespace blinkwerk {

class App_Template;
class Display;

// Makes `app`, `display` and `ads` the singletons App, Display and Ads of
// module "Blinkwerk.Native" for engines created from now on, registers the
// screen types (once) and loads the embedded fonts (once).
void setupQml(App_Template *app, Display *display, QObject *ads);
// The URL of the main window's QML.
const char *mainQmlUrl();

}  // namespace blinkwerk
