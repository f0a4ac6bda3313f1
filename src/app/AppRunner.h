#pragma once
namespace blinkwerk {
int runApp(int argc, char **argv);
}
