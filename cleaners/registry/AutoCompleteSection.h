#pragma once
// The Auto Complete section: the web-form fields Internet Explorer keeps typed
// values for, read and deleted directly or, on the NT family of old, through
// the service program and the handshake key.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/FileRemoval.h"
#include "core/FileSystem.h"
#include "core/Registry.h"
#include "core/ServiceLauncher.h"
#include "core/TextCollation.h"
#include "sections/SectionHost.h"

namespace nx {

struct AutoCompleteTools {
  Registry& registry;
  FileSystem& files;
  const TextCollator& collator;
  ServiceLauncher& launcher;
  std::function<std::string()> versionName;  // see WindowsVersionName
  std::function<std::string()> userName;     // the logged-on user's, empty when unknown
  std::string programFolder;                 // where the service program is, ending in "\"
  std::string tempDir;                       // the preview file's folder, ending in "\"
  bool debugMode = false;
  // Shows the preview file in the panel's browser; the empty text clears it.
  std::function<void(const std::string& path)> showPreview{};
};

// The field names from the data key's subkey names: ":StringIndex" entries
// dropped, the ":StringData" ending cut, sorted in the user's order.
std::vector<std::string> FieldNames(const std::vector<std::string>& subkeys, const TextCollator& collator);

// The one line the preview file holds for a field.
std::string PreviewPage(std::string_view field);
// Where the preview file is written; tempDir ends in "\".
std::string PreviewPagePath(std::string_view tempDir);

// The preview file is the program's own: it goes when this goes, at the
// program's end, so that no later temporary-files scan lists it.
class PreviewPageCleanup {
public:
  PreviewPageCleanup(FileRemoval& removal, std::string_view tempDir)
      : removal_(removal), path_(PreviewPagePath(tempDir)) {}
  ~PreviewPageCleanup() { removal_.RemoveFile(path_); }
  PreviewPageCleanup(const PreviewPageCleanup&) = delete;
  PreviewPageCleanup& operator=(const PreviewPageCleanup&) = delete;

private:
  FileRemoval& removal_;
  std::string path_;
};

void AutoCompleteScan(SectionHost& host, AutoCompleteTools& tools);
// Asks first unless a full scan runs.
void AutoCompleteDelete(SectionHost& host, AutoCompleteTools& tools);
// Writes the preview file for the selected row and shows it; a file that
// cannot be written twice leaves the previous page.
void AutoCompleteSelect(SectionHost& host, AutoCompleteTools& tools);

// Delete (button 3), Scan (button 4), the preview on selection and an empty
// preview on entering; the tools must outlive the section.
SectionOperations AutoCompleteOperations(AutoCompleteTools& tools);

}  // namespace nx
