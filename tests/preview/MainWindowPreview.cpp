// Shows the main window with sample findings in one section, so that a
// screenshot can show how it looks:
//   nx_main_preview.exe about|SC|IP|TF|RB|DF|DS|CA|CO|CAwide|COwide|FA|HI|HIend|UE|AS|RS|AC|KW|toggled|viewer|viewertext|plugineditor
//                       [English|Swedish]
// A section shows with its second row selected and the focus in the details
// box (Installed programs scrolled to its last columns); "HI" reads the standard plugins beside the program; "toggled" opens
// the System group, then the Internet group, which closes the System group
// again; "viewer" and "viewertext" open the file viewer over the Cache rows
// on a picture and on a page that the program writes to the temporary folder;
// "plugineditor" shows the plugin editor over it with the first standard
// plugin loaded.
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <tuple>

#include "app/uPluginEditor.h"
#include "cleaners/internet/HistorySection.h"
#include "cleaners/registry/AutoCompleteSection.h"
#include "core/Texts.h"
#include "tests/preview/PreviewStart.h"
#include "tests/preview/RealMainWindow.h"
#include "win32/LanguageModule.h"
#include "win32/SystemFolders.h"
#include "win32/WideText.h"
#include "win32/Win32Collator.h"
#include "win32/Win32FileFind.h"
#include "win32/ProtectedFolders.h"
#include "win32/Win32FileRemoval.h"
#include "win32/Win32PathSpelling.h"
#include "win32/Win32ServiceLauncher.h"
#include "win32/Win32UrlHistory.h"
#include "wingui/Application.h"

namespace {

using namespace nx;

void Fill(SectionResults& results) {
  results.ac.names = {"address", "Email", "q", "searchText"};
  results.tf.paths = {"C:\\Windows\\Temp\\setup.log", "C:\\Users\\anna\\report.doc.bak", "D:\\Work\\draft.tmp",
                      "D:\\Work\\old\\notes.old"};
  results.tf.sizes = {"12345", "987654", "512", "1234567"};
  results.tf.dates = {"2004-05-12", "2004-04-01", "2004-05-10", "2003-12-24"};
  results.tf.checks = {"1", "0", "1", "0"};
  results.tf.totalSize = "2235078";
  results.df.groups = {"0;report.doc", "1;photo.jpg"};
  results.df.fileCounts = {"2", "3"};
  results.df.sizes = {"24576", "1048576"};
  results.df.totalSizes = {"49152", "3145728"};
  results.df.dates = {"2004-05-12", "2004-01-02"};
  results.df.files = {"0;C:\\Docs\\", "0;D:\\Copy\\", "1;C:\\Pictures\\", "1;D:\\Backup\\", "1;E:\\Old\\"};
  results.df.duplicatesSize = "2121728";
  results.df.allFilesSize = "3194880";
  const std::string added = Text(Str::CategoryNewFiles) + ";", changed = Text(Str::CategoryChangedFiles) + ";",
                    deleted = Text(Str::CategoryDeletedFiles) + ";";
  results.ds.changes = {added + "C:\\Program Files\\Tool\\tool.exe", added + "C:\\Program Files\\Tool\\readme.txt",
                        changed + "C:\\Windows\\win.ini", deleted + "C:\\Temp\\setup.tmp"};
  results.ds.categoryCounts = {"2", "1", "1"};
  results.ds.file1 = "C:\\Snapshots\\before.ndsf";
  results.ds.file2 = "C:\\Snapshots\\after.ndsf";
  const std::string run = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
  results.rs.changes = {
      Text(Str::CategoryNewValues) + ";" + run + "Updater=C:\\Tool\\update.exe",
      Text(Str::CategoryChangedValues) + ";HKEY_CURRENT_USER\\Control Panel\\Desktop\\Wallpaper=C:\\bg.bmp",
      Text(Str::CategoryDeletedValues) + ";" + run + "Old helper=C:\\Old\\helper.exe"};
  results.rs.categoryCounts = {"1", "1", "1"};
  results.rs.file1 = "C:\\Snapshots\\before.nrsf";
  results.rs.file2 = "C:\\Snapshots\\after.nrsf";
  const std::string ie = Text(Str::BrowserInternetExplorer), chrome = Text(Str::BrowserChrome),
                    firefox = Text(Str::BrowserFirefox);
  const std::string chromeData = "C:\\Users\\anna\\AppData\\Local\\Google\\Chrome\\User Data\\";
  const std::string firefoxData = "C:\\Users\\anna\\AppData\\Roaming\\Mozilla\\Firefox\\Profiles\\x7k2.default\\";
  results.co.captions = {"anna@example.org", "anna@news.example.com", "anna@shop.example.net", "example.org",
                         "news.example.com", "example.org", "video.example.net"};
  results.co.sizes = {"120", "4096", "380", "912", "2310", "388", "1204"};
  results.co.dates = {"2004-05-01", "2004-05-11", "2004-03-30", "2026-11-30", "2026-12-01", "2026-12-02", "2026-10-17"};
  results.co.urls = {"Cookie:anna@example.org/", "Cookie:anna@news.example.com/", "Cookie:anna@shop.example.net/",
                     "", "", "", ""};
  results.co.expires = {"2005-05-01", "2004-06-11", "2004-04-30", "2027-11-30", "2027-06-01", "2027-12-02", "2026-12-31"};
  results.co.sites = {"example.org", "news.example.com", "shop.example.net", "example.org", "news.example.com",
                      "example.org", "video.example.net"};
  results.co.browsers = {ie, ie, ie, chrome + " (Default)", chrome + " (Profile 1)", firefox, firefox};
  results.co.counts = {"1", "1", "1", "4", "12", "3", "7"};
  results.co.sources = {"", "", "", chromeData + "Default\\Network\\Cookies", chromeData + "Profile 1\\Network\\Cookies",
                        firefoxData + "cookies.sqlite", firefoxData + "cookies.sqlite"};
  results.co.checks = {"0", "1", "0", "0", "1", "0", "1"};
  results.co.totalSize = "9410";
  const std::string cache = "C:\\Users\\anna\\Temporary Internet Files\\Content.IE5\\";
  results.ca.captions = {cache + "K2J8\\logo[1].gif", cache + "P0QZ\\index[1].htm", cache + "K2J8\\photo[2].jpg"};
  results.ca.sizes = {"2048", "15360", "48213"};
  results.ca.dates = {"2004-05-10", "2004-05-12", "2004-04-28"};
  results.ca.urls = {"http://www.example.org/logo.gif", "http://news.example.com/", "http://www.example.net/photo.jpg"};
  results.ca.browsers = {ie, ie, ie};
  results.ca.fileCounts = {"1", "1", "1"};
  results.ca.sources = {"", "", ""};
  results.ca.checks = {"1", "0", "1"};
  results.ca.totalSize = "65621";
  const std::string firefoxCache = "C:\\Users\\anna\\AppData\\Local\\Mozilla\\Firefox\\Profiles\\x7k2.default\\";
  for (auto [folder, browser, files, size] :
       {std::tuple{chromeData + "Default\\", chrome + " (Default)", "1342", "88412160"},
        std::tuple{chromeData + "Profile 1\\", chrome + " (Profile 1)", "211", "9437184"},
        std::tuple{firefoxCache, firefox, "604", "31457280"}}) {
    results.ca.captions.push_back(folder);
    results.ca.sizes.emplace_back(size);
    results.ca.dates.emplace_back();
    results.ca.urls.emplace_back();
    results.ca.browsers.push_back(browser);
    results.ca.fileCounts.emplace_back(files);
    results.ca.sources.push_back(folder);
    results.ca.checks.emplace_back("0");
  }
  results.ca.opera6 = {"12", "204800"};
  results.fa.captions = {"Example", "News", "Old shop"};
  results.fa.urls = {"http://www.example.org/", "http://news.example.com/", "http://shop.example.net/"};
  results.fa.localFolders = {"C:\\Users\\anna\\Favorites\\", "C:\\Users\\anna\\Favorites\\Daily\\",
                             "C:\\Users\\anna\\Favorites\\"};
  results.fa.icons = {"1", "2", "0"};
  results.fa.checks = {"0", "0", "1"};
  results.ue.paths = {"C:\\Program Files\\OldTool\\tool.exe", "C:\\Games\\Demo", "D:\\Setup\\install.log"};
  results.ue.values = {Text(Str::DefaultValueName), "InstallDir", "LogFile"};
  results.ue.keys = {"HKEY_CLASSES_ROOT\\Applications\\tool.exe\\shell\\open\\command\\",
                     "HKEY_CURRENT_USER\\Software\\Demo Games\\", "HKEY_LOCAL_MACHINE\\Software\\Setup\\"};
  results.ue.checks = {"1", "0", "0"};
  results.as.names = {"Updater", "Messenger", "Sync", "Setup finish", "Old helper", "Notes", "Backup agent"};
  results.as.types = {Text(Str::KindRunMachine),     Text(Str::KindRunUser),   Text(Str::KindRunMachine32),
                      Text(Str::KindRunOnceUser),    Text(Str::KindRunUser),   Text(Str::KindStartMenu),
                      Text(Str::KindStartMenuAllUsers)};
  results.as.values = {"C:\\Program Files\\Updater\\update.exe /q",
                       "C:\\Messenger\\msg.exe -tray",
                       "\"C:\\Program Files (x86)\\Sync\\sync.exe\" /background",
                       "C:\\Windows\\Temp\\setup-finish.cmd",
                       "C:\\Old\\helper.exe",
                       "C:\\Program Files\\Notes\\notes.exe",
                       "C:\\Program Files\\Backup\\agent.exe"};
  results.as.icons = {"14", "14", "14", "14", "16", "14", "14"};
  results.as.checks = {"0", "0", "0", "0", "1", "0", "0"};
  results.sc.captions = {"C:\\Users\\anna\\Desktop\\Old game.lnk", "C:\\Users\\anna\\Start Menu\\Editor.lnk",
                         "D:\\Tools\\Computer.lnk"};
  results.sc.sizes = {"1436", "982", "412"};
  results.sc.dates = {"2004-02-11", "2003-11-30", "2004-05-02"};
  results.sc.erroneousPaths = {"C:\\Games\\Old\\game.exe", "D:\\Editor\\edit.exe", ""};
  results.sc.checks = {"1", "0", "0"};
  results.sc.totalSize = "2830";
  results.ip.names = {"Editor 4.2", "Photo Viewer", "Tool Updater"};
  results.ip.places = {Text(Str::PlaceMachine), Text(Str::PlaceMachine32), Text(Str::PlaceUser)};
  results.ip.uninstallStrings = {"C:\\Program Files\\Editor\\uninstall.exe",
                                 "MsiExec.exe /X{6A3F4E21-0C1B-4D57-9E3A-2B1C5D6E7F80}",
                                 "\"C:\\Program Files\\Tool\\unins000.exe\" /silent"};
  results.rb.files = {"C:\\Users\\anna\\Documents\\letter.doc", "C:\\Users\\anna\\Pictures\\beach.jpg",
                      "D:\\Work\\draft.txt"};
  results.rb.sizes = {"24576", "1048576", "512"};
  results.rb.totalSize = "1073664";
  results.kw.types = {Text(Str::KindFolderName), Text(Str::KindFileName), Text(Str::KindFileName),
                      Text(Str::KindRegistryKey), Text(Str::KindRegistryData)};
  // Folders and keys end in "\\" as the scan finds them, so that C:\\Temp2\\ is
  // not under C:\\Temp\\.
  results.kw.values = {"C:\\Temp\\", "C:\\Temp\\a.txt", "C:\\Temp2\\b.txt", "HKEY_CURRENT_USER\\Software\\Temp\\",
                       "HKEY_CURRENT_USER\\Software\\Tools\\ ---> Path ---> C:\\Temp"};
  results.kw.checks = {"1", "1", "0", "0", "0"};
  results.kw.filesAndFolders = "3";
  results.kw.registryEntries = "2";
}

// Google Chrome and Firefox as the History section finds them, in the
// temporary folder of the preview's prefix.
UserFolders PreviewBrowsers(FileSystem& files) {
  const std::string root = TempDir() + "nx-preview-browsers";
  for (const char* folder : {"", "\\Local", "\\Local\\Google", "\\Local\\Google\\Chrome",
                             "\\Local\\Google\\Chrome\\User Data", "\\Local\\Google\\Chrome\\User Data\\Default",
                             "\\Roaming", "\\Roaming\\Mozilla", "\\Roaming\\Mozilla\\Firefox",
                             "\\Roaming\\Mozilla\\Firefox\\Profiles", "\\Roaming\\Mozilla\\Firefox\\Profiles\\x7k2.default"})
    files.MakeDirectory(root + folder);
  files.WriteWholeFile(root + "\\Roaming\\Mozilla\\Firefox\\profiles.ini", "[Profile0]\r\nPath=Profiles/x7k2.default\r\n");
  return {root + "\\Local", root + "\\Roaming"};
}

// A small picture of stripes, written as a bottom-up 24-bit BMP.
std::string StripedBitmap(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  for (int y = 0; y < height; ++y) {
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < width; ++x) {
      const bool stripe = (x + y) / 12 % 2 == 0;
      row[x * 3] = static_cast<char>(stripe ? 0xCC : 0xFF);
      row[x * 3 + 1] = static_cast<char>(stripe ? 0x66 : 0xEE);
      row[x * 3 + 2] = static_cast<char>(stripe ? 0x33 : 0xDD);
    }
    bytes += row;
  }
  return bytes;
}

// The viewer's samples: Cache rows naming files that exist.
void FillViewerSamples(CacheResults& cache, FileSystem& files) {
  const std::string folder = TempDir();
  cache.captions = {folder + "logo[1].bmp", folder + "index[1].htm", folder + "photo[2].png"};
  files.WriteWholeFile(cache.captions[0], StripedBitmap(120, 90));
  files.WriteWholeFile(cache.captions[1],
                       "<html>\r\n<head><title>News</title></head>\r\n<body>\r\n<p>Today's news.</p>\r\n</body>\r\n</html>\r\n");
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ResourceTexts texts;
  const std::string section = StartPreview(texts);

  RealMainWindow real;
  TfrmMain& main = real.main;
  main.SetCaption(Text(Str::CaptionPrefix) + "2.5.1.2");
  main.Show();
  main.snapshotStamp = [](const std::string& path) {
    return path.find("before") != std::string::npos ? "[2004-05-12 10:20:30]" : "[2004-05-12 11:02:47]";
  };
  Fill(main.Results());
  Win32FileFinder finder;
  Win32FileRemoval removal;
  Win32UrlHistory urlHistory;
  Win32PathSpelling spelling;
  const DeletionGuard guard(ProtectedPlacesOfThisSystem(ProgramFolder()), spelling);
  PluginTools pluginTools{real.registry, finder, removal, real.files, real.codec, {}, guard};
  HistorySectionTools historyTools{pluginTools, urlHistory, ProgramFolder() + "Plugins\\", PreviewBrowsers(real.files)};
  main.SetOperations(SectionCode::HI, HistoryOperations(historyTools));
  Win32Collator collator;
  Win32ServiceLauncher launcher;
  AutoCompleteTools autoCompleteTools{
      real.registry,   real.files, collator, launcher, [] { return std::string(); }, [] { return std::string(); },
      ProgramFolder(), TempDir()};
  autoCompleteTools.showPreview = [&main](const std::string& path) { main.ShowAutoCompletePreview(path); };
  main.SetOperations(SectionCode::AC, AutoCompleteOperations(autoCompleteTools));
  // "CAwide" and "COwide": the list scrolled to the browser columns; "HIend":
  // the last row selected, where the browsers' rows are.
  const bool wide = section == "CAwide" || section == "COwide", end = section == "HIend";
  for (SectionCode code : kAllSections) {
    if (CodeText(code) != (wide || end ? section.substr(0, 2) : section)) continue;
    main.ToggleGroup(Traits(code).group);
    main.ChooseSection(code);
    if (code == SectionCode::DF) main.ExpandRows(ExpandCommand::ExpandAll);
    if (code == SectionCode::DS || code == SectionCode::RS)  // the expand commands are the duplicates' own
      for (size_t row = 0; row < main.clbMain->Rows().size(); ++row) main.clbMain->Expand(row);
    if (main.clbMain->Rows().size() > 1) main.clbMain->Select({end ? main.clbMain->Rows().size() - 1 : 1});
    if (code == SectionCode::IP) ListView_Scroll(main.clbMain->Handle(), 420, 0);  // to the place column
    if (wide) ListView_Scroll(main.clbMain->Handle(), code == SectionCode::CO ? 760 : 540, 0);
    SetFocus(main.memDetails->Handle());
  }
  if (section == "viewer" || section == "viewertext") {
    FillViewerSamples(main.Results().ca, real.files);
    main.ToggleGroup(SectionGroup::Internet);
    main.ChooseSection(SectionCode::CA);
    main.clbMain->Select({section == "viewer" ? 0u : 1u});
    main.View1Click();
  }
  if (section == "toggled") {
    main.ToggleGroup(SectionGroup::System);
    main.ChooseSection(SectionCode::TF);
    main.ToggleGroup(SectionGroup::Internet);
  }
  TfrmPluginEditor editor(main, pluginTools, historyTools.pluginFolder, *real.forms.frmInformation);
  if (section == "plugineditor") {
    editor.Show();
    editor.clbPlugins->SetItemIndex(0);
    editor.clbPluginsDblClick();
  }
  return gui::RunMessageLoop();
}
