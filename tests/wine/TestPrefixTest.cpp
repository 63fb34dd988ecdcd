// The Wine tests run only in their own build tree's test prefix: a copy of
// the program elsewhere refuses before any test touches anything.
#include <windows.h>

#include <gtest/gtest.h>

#include "services/RegistryFunctions.h"
#include "tests/support/TestWorld.h"
#include "tests/wine/TestPrefix.h"
#include "tests/wine/WineSupport.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

// The program's exit code; its standard output and error go to outputFile.
DWORD RunCaptured(const std::string& program, const std::string& arguments, const std::string& outputFile) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(Widen(outputFile).c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  Require(out != INVALID_HANDLE_VALUE, "make " + outputFile);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = startup.hStdError = out;
  PROCESS_INFORMATION process{};
  std::wstring commandLine = Widen("\"" + program + "\" " + arguments);
  bool started =
      CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  CloseHandle(out);
  Require(started, "start " + program);
  DWORD exitCode = 0;
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

TEST(TestPrefix, ThisRunIsInsideIt) {
  EXPECT_EQ(OutsideTestPrefix(), std::nullopt);
}

TEST(TestPrefix, ACopyOutsideItsBuildTreesPrefixRefusesAndChangesNothing) {
  auto world = MakeTestWorld();
  // A build tree of its own, with a test prefix folder that is not drive C:.
  const std::string tree = world->folder();
  for (const char* folder : {"windows", "windows\\tests", "wine", "wine\\prefix-test", "wine\\prefix-test\\drive_c"})
    MakeFolder(tree + folder);
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::string copy = tree + "windows\\tests\\nx_wine_tests.exe";
  Require(CopyFileW(self, Widen(copy).c_str(), FALSE), "copy the test program");
  world->registry().OpenKey(RootKey::CurrentUser, "\\Software\\Neatrix\\Kept", true)->WriteString("", "here");

  // Those tests would empty HKEY_CURRENT_USER\Software\Neatrix first.
  EXPECT_EQ(RunCaptured(copy, "--gtest_filter=RegistryToolkitTest.*", tree + "output.txt"), 2u);
  std::string output = world->ReadFile(tree + "output.txt").value_or("");
  EXPECT_TRUE(output.starts_with("Refusing to run: drive C: is not " + tree + "wine\\prefix-test\\drive_c.")) << output;
  EXPECT_EQ(ReadValue(world->registry(), RootKey::CurrentUser, "\\Software\\Neatrix\\Kept", ""),
            RegistryData(std::string("here")));
}

}  // namespace
}  // namespace nx::test
