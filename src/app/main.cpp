// Blinkwerk: household cleaning tips. Desktop entry point; the window
// emulates a phone unless told otherwise.

#include "AppRunner.h"

int main(int argc, char **argv) { return blinkwerk::runApp(argc, argv); }
