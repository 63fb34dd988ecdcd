/*
 * Reads and writes shell shortcut files through the shell's link object, which is created fresh
 * for each call and loaded or saved through its IPersistFile interface. Load and Save each open a
 * COM scope, build a LinkObject, and copy every field between that object and a ShellLinkFields.
 * Text fields pass through ReadText, so a getter that fails gives an empty string rather than
 * failing the whole load.
 */
#include "win32/Win32ShellLinks.h"

#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include "win32/ComObjects.h"
#include "win32/LongPath.h"
#include "win32/WideText.h"

namespace nx {
namespace {

// Far more than the 255 characters kept, so the cut is made in one place.
constexpr int kBufferLength = 1024;

// Members are built in declaration order, so link and file exist, still empty, before created's
// initializer fills them. Because of the &&, file is only asked for once link was made; created is
// false if either step fails.
struct LinkObject {
  Released<IShellLinkW> link;
  Released<IPersistFile> file;
  bool created = SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                            reinterpret_cast<void**>(&link.pointer))) &&
                 SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file.pointer)));
};

template <class Getter>
std::string ReadText(Getter get) {
  wchar_t buffer[kBufferLength] = {};
  if (FAILED(get(buffer, kBufferLength))) return {};
  // The last slot is forced to a terminator, so a getter that fills the whole buffer without
  // ending it still yields at most 1023 characters.
  buffer[kBufferLength - 1] = L'\0';
  return Narrow(buffer);
}

}  // namespace

std::optional<ShellLinkFields> Win32ShellLinks::Load(std::string_view linkFile) {
  ComScope com;
  LinkObject object;
  // Only a missing object or an unreadable file fails Load as a whole; after that, each field is
  // read on its own.
  if (!object.created || FAILED(object.file->Load(LongPathForm(linkFile).c_str(), STGM_READ))) return std::nullopt;
  IShellLinkW& link = *object.link.pointer;
  ShellLinkFields fields;
  fields.arguments = ReadText([&](wchar_t* b, int n) { return link.GetArguments(b, n); });
  fields.description = ReadText([&](wchar_t* b, int n) { return link.GetDescription(b, n); });
  WORD hotKey = 0;
  // When the getter fails, hotKey keeps its ShellLinkFields default; showCommand below is handled
  // the same way.
  if (SUCCEEDED(link.GetHotkey(&hotKey))) fields.hotKey = hotKey;
  // The getter writes the icon index straight into fields while it fills the buffer with the icon
  // file.
  fields.iconFile = ReadText([&](wchar_t* b, int n) { return link.GetIconLocation(b, n, &fields.iconIndex); });
  // Never resolved: a target that is gone reads as it was stored.
  fields.target = ReadText([&](wchar_t* b, int n) { return link.GetPath(b, n, nullptr, SLGP_UNCPRIORITY); });
  int show = 0;
  if (SUCCEEDED(link.GetShowCmd(&show))) fields.showCommand = show;
  fields.workingDirectory = ReadText([&](wchar_t* b, int n) { return link.GetWorkingDirectory(b, n); });
  return fields;
}

bool Win32ShellLinks::Save(std::string_view linkFile, const ShellLinkFields& fields) {
  ComScope com;
  LinkObject object;
  if (!object.created) return false;
  IShellLinkW& link = *object.link.pointer;
  link.SetArguments(Widen(fields.arguments).c_str());
  link.SetDescription(Widen(fields.description).c_str());
  link.SetHotkey(fields.hotKey);
  // An empty icon file leaves the icon location unset instead of storing an empty path. No
  // setter's result is checked; only the final Save decides what is returned.
  if (!fields.iconFile.empty()) link.SetIconLocation(Widen(fields.iconFile).c_str(), fields.iconIndex);
  link.SetPath(Widen(fields.target).c_str());
  link.SetShowCmd(fields.showCommand);
  link.SetWorkingDirectory(Widen(fields.workingDirectory).c_str());
  return SUCCEEDED(object.file->Save(LongPathForm(linkFile).c_str(), FALSE));
}

}  // namespace nx
