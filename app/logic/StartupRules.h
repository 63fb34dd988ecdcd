#pragma once
// The start-up decisions of the main program that need no window: command
// line and window limits. The language and the version, which lower layers
// share, are services/LanguageChoice and services/ProgramVersion.
#include <string>
#include <vector>

namespace nx {

// Only the first argument counts, compared exactly.
bool IsAutoScan(const std::vector<std::string>& args);
bool IsDebugMode(const std::vector<std::string>& args);

struct WindowSize {
  int width, height;
  bool operator==(const WindowSize&) const = default;
};
// A main window of 300 pixels or less in height becomes 300 high, one of 550
// or less in width 550 wide.
WindowSize ClampMainWindowSize(WindowSize size);

// 2 - 96 / dots per inch: 1.0 at 96, 1.2 at 120.
double ScaleFactorFor(int pixelsPerInch);
// A height times the scale factor, rounded to the nearest integer with halves
// to even.
int ScaledHeight(int height, double scaleFactor);

}  // namespace nx
