#pragma once
// The outside world a behaviour test runs against: fakes in the native build,
// the real registry and a scratch folder of the build tree under Wine. The
// same tests run on both, so the fakes cannot drift from the real thing.
#include <memory>
#include <optional>
#include <string>

#include "core/CaseFolding.h"
#include "core/DateTimeFormat.h"
#include "core/FileFind.h"
#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/ShellLink.h"
#include "services/DeletionGuard.h"

namespace nx::test {

class TestWorld {
public:
  virtual ~TestWorld() = default;
  virtual Registry& registry() = 0;
  virtual FileSystem& files() = 0;
  virtual const AnsiCodec& codec() = 0;
  // Upper-casing as the user's locale does it (natively: the Latin letters).
  virtual const CaseFolding& folding() = 0;
  virtual ShellLinks& links() = 0;
  virtual FileFinder& finder() = 0;
  virtual FileRemoval& removal() = 0;
  // The deletion guard with this world's protected places.
  virtual const DeletionGuard& guard() = 0;
  // A fresh, empty folder for this test, ending in "\".
  const std::string& folder() const { return folder_; }
  // The same on the root of a fixture drive, for scans that walk whole
  // drives: "U:\" + the test's name + "\". Other folders may lie beside it.
  virtual std::string DriveFolder() = 0;

  virtual std::optional<std::string> ReadFile(const std::string& path) = 0;
  virtual void WriteFile(const std::string& path, const std::string& bytes) = 0;
  // A second name for the file; false when the file system cannot make one.
  virtual bool MakeHardLink(const std::string& link, const std::string& target) = 0;
  // A value of any type under HKEY_CURRENT_USER, as the registry interface
  // cannot write it: a multi-string's parts each end in a NUL.
  virtual void WriteStored(std::string_view path, std::string_view name, const StoredValue& stored) = 0;
  void WriteExpandable(std::string_view path, std::string_view name, std::string_view text) {
    WriteStored(path, name, {.type = kRegExpandableText, .text = std::string(text)});
  }
  // A key under HKEY_CURRENT_USER that the user may read but not change.
  virtual void MakeReadOnly(std::string_view path) = 0;

protected:
  std::string folder_;
};

// Empties HKEY_CURRENT_USER\Software\Neatrix and makes a fresh folder.
std::unique_ptr<TestWorld> MakeTestWorld();

class FixedClock : public Clock {
public:
  explicit FixedClock(DateTime now) : now(now) {}
  DateTime Now() const override { return now; }
  DateTime now;
};

inline DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  return ToDateTime({year, month, day, hour, minute, second, 0});
}

inline LocaleFormats Formats(std::string shortDate, std::string longTime) {
  LocaleFormats formats;
  formats.shortDate = std::move(shortDate);
  formats.longTime = std::move(longTime);
  return formats;
}

}  // namespace nx::test
