#pragma once
// The main window on the real registry, files and clock of the prefix, with
// its session dialogs: what the preview and benchmark programs show.
#include "app/NxMain.h"
#include "app/SessionForms.h"
#include "win32/LanguageModule.h"
#include "win32/UserLocale.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32Registry.h"

namespace nx {

struct RealMainWindow {
  RealMainWindow() { main.UseSessionForms(forms); }

  Win32Registry registry;
  Win32FileSystem files;
  Win32AnsiCodec codec;
  SystemClock clock;
  MainContext context{registry, files, codec, clock, ReadUserLocaleFormats(), ProgramFolder(), {}};
  TfrmMain main{context};
  SessionForms forms;
};

}  // namespace nx
