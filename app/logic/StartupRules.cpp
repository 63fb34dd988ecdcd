/*
 * Start-up helpers needing no window: reading the first argument, enforcing minimum main window
 * size and deriving display scaling.
 */
#include "app/logic/StartupRules.h"

#include <cmath>

namespace nx {

bool IsAutoScan(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "-Scan";
}

bool IsDebugMode(const std::vector<std::string>& args) {
  return !args.empty() && args[0] == "-debug";
}

WindowSize ClampMainWindowSize(WindowSize size) {
  if (size.height <= 300) size.height = 300;
  if (size.width <= 550) size.width = 550;
  return size;
}

double ScaleFactorFor(int pixelsPerInch) {
  return 2.0 - 96.0 / pixelsPerInch;
}

int ScaledHeight(int height, double scaleFactor) {
  // Height 3 at factor 1.5 gives 4.5, which rounds to 4.
  return static_cast<int>(std::nearbyint(height * scaleFactor));  // default rounding mode: halves to even
}

}  // namespace nx
