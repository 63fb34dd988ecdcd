#pragma once
// A scan that walks the scan drives, split at its walk, so that one walk of
// each drive can feed several sections and each still ends as its own scan.
#include <memory>
#include <string>
#include <vector>

#include "services/AppSettings.h"
#include "services/FolderSearch.h"

namespace nx {

class SectionHost;

class DriveScan {
public:
  virtual ~DriveScan() = default;
  // What the scan shows and logs before it walks.
  virtual void Begin(SectionHost& host) = 0;
  // Its share of the walk. What it finds stays its own until Finish.
  virtual std::vector<TreeVisitor> Visitors() = 0;
  // What its walk lists folders with.
  virtual FileFinder& Finder() = 0;
  // After the walk, stopped or not: its results kept and shown, its closing
  // log lines.
  virtual void Finish(SectionHost& host) = 0;
};

// "C:\" for each letter of the scan drive list, in its order.
std::vector<std::string> ScanDriveRoots(const AppSettings& settings);

// A walk shows each folder in status panel 1, lets the window process
// messages and stops when the host's stop flag is set.
WalkControl HostWalkControl(SectionHost& host);

// A scan on its own: Begin, its own walk, Finish.
void RunDriveScan(DriveScan& scan, SectionHost& host);

}  // namespace nx
