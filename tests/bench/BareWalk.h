#pragma once
// The least a walk can do, for the benchmarks to measure the sections
// against: FindFirstFileW/FindNextFileW through every folder below `folder`
// (ending in "\"), the action on each file's entry in its folder.
#include <windows.h>

#include <string>

template <class OnFile>
long long BareWalk(const std::wstring& folder, OnFile& onFile) {
  long long files = 0;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*.*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (data.cFileName[0] != L'.') files += BareWalk(folder + data.cFileName + L"\\", onFile);
    } else {
      onFile(folder, data);
      ++files;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return files;
}
