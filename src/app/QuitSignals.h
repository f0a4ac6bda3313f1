#pragma once
// SIGTERM and SIGHUP end the app like a normal quit: the event loop is told
// to quit, so everything that runs at quit (saving the tab stacks, the
// selected tab and every pending value) runs as well.

class QCoreApplication;

namespace blinkwerk {

// Installs the handlers; returns false when that was not possible.
bool quitOnTerminationSignals(QCoreApplication &app);

}  // namespace blinkwerk
