#pragma once
// The test world with the file sections' tools over it: plain sort order, a
// fixed clock, no temporary or system folders, and a folder of the test's
// own on a fixture drive.
#include <memory>
#include <string>

#include "cleaners/FileSectionTools.h"
#include "core/TextCollation.h"
#include "tests/support/TestWorld.h"

namespace nx::test {

struct FileSectionBed {
  std::unique_ptr<TestWorld> world = MakeTestWorld();
  AsciiCollator collator;
  FixedClock clock{At(2026, 1, 1)};
  FileSectionTools file{world->finder(), world->removal(), "",    {},
                        {},               collator,         world->files(), world->codec(),
                        clock,            world->guard()};
  std::string f = world->DriveFolder();
};

}  // namespace nx::test
