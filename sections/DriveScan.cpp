/*
 * Helpers for drive scans: scan roots from the drive letters, walk controls bound to the host, and
 * the Begin, walk, Finish sequence of one scan run alone.
 */
#include "sections/DriveScan.h"

#include "sections/SectionHost.h"

namespace nx {

std::vector<std::string> ScanDriveRoots(const AppSettings& settings) {
  std::vector<std::string> roots;
  for (const std::string& letter : settings.ScanDriveLetters)
    if (!letter.empty()) roots.push_back(letter + ":\\");
  return roots;
}

WalkControl HostWalkControl(SectionHost& host) {
  // Each callback holds the host by reference, so the control must not outlive it.
  return {.showFolder = [&host](const std::string& folder) { host.SetStatus(1, folder); },
          .processMessages = [&host] { host.ProcessMessages(); },
          .stopRequested = [&host] { return host.StopFlag(); }};
}

void RunDriveScan(DriveScan& scan, SectionHost& host) {
  scan.Begin(host);
  WalkTrees(scan.Finder(), scan.Visitors(), HostWalkControl(host));
  // Runs once the walk returns, whether or not Stop ended it.
  scan.Finish(host);
}

}  // namespace nx
