/*
 * Returns a known folder's path even when it does not exist; CoTaskMemFree accepts null after
 * failure.
 */
#include "win32/KnownFolder.h"

#include "win32/WideText.h"

namespace nx {

std::string KnownFolder(REFKNOWNFOLDERID id) {
  wchar_t* path = nullptr;
  std::string folder;
  if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path))) folder = Narrow(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace nx
