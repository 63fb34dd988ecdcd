// The Wine test world: the real registry of the throwaway prefix and a
// scratch folder beside the test program, inside the build tree.
#include <windows.h>

#include <sddl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/TestWorld.h"
#include "tests/wine/WineSupport.h"
#include "win32/ProtectedFolders.h"
#include "win32/WideText.h"
#include "win32/Win32CaseFolding.h"
#include "win32/Win32FileFind.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32FileSystem.h"
#include "win32/Win32PathSpelling.h"
#include "win32/Win32Registry.h"
#include "win32/Win32ShellLinks.h"

namespace nx::test {
namespace {

// Gives tests a TestWorld backed by the Wine prefix's real registry and disk. The constructor
// empties HKEY_CURRENT_USER\Software\Neatrix and makes a scratch folder for the running test; the
// accessors hand out Win32 implementations held as members. The file, hard-link and registry
// helpers call Win32 and C++ streams directly, so a test can set up states that the interfaces
// themselves would not write. MakeTestWorld is the factory the tests call, and FreshScratchFolder
// names and empties the per-test folder.
class RealWorld : public TestWorld {
public:
  RealWorld() {
    // RegDeleteTreeW reports ERROR_FILE_NOT_FOUND when the key does not exist yet, as on a first
    // run, so that result is accepted as already empty.
    LONG emptied = RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Neatrix");
    Require(emptied == ERROR_SUCCESS || emptied == ERROR_FILE_NOT_FOUND, "empty HKEY_CURRENT_USER\\Software\\Neatrix");
    // The folder is emptied before use, so files left by an earlier run of the same test cannot
    // leak into this one.
    folder_ = FreshScratchFolder();
  }
  Registry& registry() override { return registry_; }
  FileSystem& files() override { return files_; }
  const AnsiCodec& codec() override { return codec_; }
  const CaseFolding& folding() override { return folding_; }
  ShellLinks& links() override { return links_; }
  FileFinder& finder() override { return finder_; }
  FileRemoval& removal() override { return removal_; }
  const DeletionGuard& guard() override { return guard_; }
  std::string DriveFolder() override { return FreshFixture('U'); }

  // Returns nullopt when the file cannot be opened, so tests can tell a missing file from an empty
  // one. Binary mode keeps CR LF pairs byte for byte.
  std::optional<std::string> ReadFile(const std::string& path) override {
    std::ifstream in(std::filesystem::path(Widen(path)), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Binary mode writes the bytes untranslated. If the open fails, the stream is already bad, so
  // the write reports failure and Require gets false.
  void WriteFile(const std::string& path, const std::string& bytes) override {
    std::ofstream out(std::filesystem::path(Widen(path)), std::ios::binary);
    Require(static_cast<bool>(out << bytes), "write the file " + path);
  }

  bool MakeHardLink(const std::string& link, const std::string& target) override {
    return CreateHardLinkW(Widen(link).c_str(), Widen(target).c_str(), nullptr) != 0;
  }

  // Non-text types are stored as the raw bytes given. The three text types are instead stored as
  // UTF-16 from stored.text plus one terminating NUL wchar. For example, "abc" becomes four
  // wchars, which is 8 bytes.
  void WriteStored(std::string_view path, std::string_view name, const StoredValue& stored) override {
    std::vector<BYTE> data(stored.bytes.begin(), stored.bytes.end());
    if (stored.type == kRegText || stored.type == kRegExpandableText || stored.type == kRegMultiText) {
      // A multi-string's parts already end in their NULs; the list ends in one more.
      const std::wstring wide = Widen(stored.text) + L'\0';
      data.assign(reinterpret_cast<const BYTE*>(wide.data()), reinterpret_cast<const BYTE*>(wide.data() + wide.size()));
    }
    HKEY key = nullptr;
    // The && chain skips RegSetValueExW when the key could not be created or opened. KEY_SET_VALUE
    // is the only right the write needs.
    bool written = RegCreateKeyExW(HKEY_CURRENT_USER, Widen(TrimKeyPath(path)).c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                                   nullptr, &key, nullptr) == ERROR_SUCCESS &&
                   RegSetValueExW(key, Widen(name).c_str(), 0, stored.type, data.data(),
                                  static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
    // The key is closed whether or not the value was set.
    if (key) RegCloseKey(key);
    Require(written, "write the value " + std::string(name));
  }

  // The key is opened with WRITE_DAC alone, the right RegSetKeySecurity needs. Only the DACL part
  // of the descriptor is applied to the key.
  void MakeReadOnly(std::string_view path) override {
    HKEY key = nullptr;
    PSECURITY_DESCRIPTOR readOnly = nullptr;
    // Everyone may read; no one may change.
    bool made =
        RegCreateKeyExW(HKEY_CURRENT_USER, Widen(TrimKeyPath(path)).c_str(), 0, nullptr, 0, WRITE_DAC, nullptr, &key,
                        nullptr) == ERROR_SUCCESS &&
        ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P(A;;KR;;;WD)", SDDL_REVISION_1, &readOnly, nullptr) &&
        RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, readOnly) == ERROR_SUCCESS;
    // A descriptor made by ConvertStringSecurityDescriptorToSecurityDescriptorW is released with
    // LocalFree. When the conversion never ran, readOnly is still null, which LocalFree ignores.
    LocalFree(readOnly);
    if (key) RegCloseKey(key);
    Require(made, "make " + std::string(path) + " read-only");
  }

private:
  Win32Registry registry_;
  Win32FileSystem files_;
  Win32AnsiCodec codec_;
  Win32CaseFolding folding_;
  Win32ShellLinks links_;
  Win32FileFinder finder_;
  Win32FileRemoval removal_;
  Win32PathSpelling spelling_;
  // spelling_ is declared above guard_, so it is constructed before the guard is built with it.
  DeletionGuard guard_{ProtectedPlacesOfThisSystem(ProgramsFolder()), spelling_};
};

}  // namespace

// Each call builds a new RealWorld, which empties the registry subtree and the test's scratch
// folder again.
std::unique_ptr<TestWorld> MakeTestWorld() {
  return std::make_unique<RealWorld>();
}

// Builds <exe folder>\scratch\<Suite>.<Test>. Outside a running test it uses "scratch". The '/' of
// parameterized gtest names becomes '_', so suite "P/S" and test "T/0" give "P_S.T_0". The path is
// returned with a trailing backslash so callers can append file names.
std::string FreshScratchFolder() {
  wchar_t exe[MAX_PATH];
  // With a null module handle, GetModuleFileNameW gives the path of the running test program.
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "scratch";
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path folder = std::filesystem::path(exe).parent_path() / L"scratch" / Widen(name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return Narrow(folder.wstring()) + "\\";
}

}  // namespace nx::test
