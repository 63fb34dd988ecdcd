#pragma once
// The real adapters a file section runs with, in one place for the Wine
// tests and the benchmarks.
#include "cleaners/FileSectionTools.h"
#include "win32/LanguageModule.h"
#include "win32/ProtectedFolders.h"
#include "win32/SystemFolders.h"
#include "win32/Win32Collator.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32PathSpelling.h"

namespace nx::test {

struct WineFileTools {
  explicit WineFileTools(LocaleFormats formats, std::string tempDir = "")
      : tools{finder, removal, std::move(tempDir), SystemFolders(), std::move(formats), collator, files, codec, clock,
              guard} {}
  WineFileTools(const WineFileTools&) = delete;
  WineFileTools& operator=(const WineFileTools&) = delete;

  Win32FileFinder finder;
  Win32FileRemoval removal;
  Win32Collator collator;
  Win32FileSystem files;
  Win32AnsiCodec codec;
  SystemClock clock;
  Win32PathSpelling spelling;
  // The program's folder is that of the built programs, beside the tests'.
  DeletionGuard guard{ProtectedPlacesOfThisSystem(ProgramFolder() + "..\\bin\\"), spelling};
  FileSectionTools tools;
};

}  // namespace nx::test
