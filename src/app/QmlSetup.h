#pragma once
// Wires the app objects into a QML engine; used by the app and the UI tests.

class QQmlEngine;

namespace blinkwerk {

class App_Template;
class Display;

// Registers the C++ screen types and the singletons App and Display
// (module "Blinkwerk.Native") and loads the embedded fonts.
void setupQml(App_Template *app, Display *display);
// The URL of the main window's QML.
const char *mainQmlUrl();

}  // namespace blinkwerk
