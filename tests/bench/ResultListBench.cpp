// How long the main window's result list takes with a real disk's worth of
// findings: 100,000 temporary files, and 30,000 duplicate groups of two or
// three copies. The baseline fills a plain list view, one inserted item per
// row, as a list that holds its own rows must.
//   nx_bench_resultlist [temporary-file rows, default 100000] [duplicate groups, default 30000]
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/uMultiSelect.h"
#include "resources/EnglishTexts.h"
#include "tests/preview/RealMainWindow.h"
#include "win32/WideText.h"
#include "wingui/Application.h"

namespace {

using namespace nx;

// Times each step of the main window's result list and prints it as a share of the time a plain
// list view takes to be filled row by row. main first fills the window's temporary-file and
// duplicate results with synthetic rows, so nothing is built inside a timed step. It then times
// the baseline on a separate list and drives the real window through section changes, a header
// click, a space-bar check, the select buttons, the multi-select dialog, and expanding and
// collapsing. The steps run in that order, and each acts on the state the one before left. Seconds
// also pumps pending messages inside the timed span, so the repaint a step causes counts toward
// that step.
double Seconds(const std::function<void()>& step) {
  auto start = std::chrono::steady_clock::now();
  step();
  gui::ProcessMessages();  // the repaint belongs to the step
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void FillTemporaryFiles(TemporaryFileResults& tf, int rows) {
  for (int i = 0; i < rows; ++i) {
    // Folders change every 5,000 rows and subfolders every 100, so row 12345 becomes
    // W:\bench\g2\f123\file45.tmp.
    tf.paths.push_back("W:\\bench\\g" + std::to_string(i / 5000) + "\\f" + std::to_string(i / 100) + "\\file" +
                       std::to_string(i % 100) + ".tmp");
    // Row 3 gets size 23757, since 3 * 7919 = 23757; the days run from 10 to 28.
    tf.sizes.push_back(std::to_string((i * 7919) % 100000));
    tf.dates.push_back("2004-05-" + std::to_string(10 + i % 19));
    tf.checks.push_back("0");
  }
}

void FillDuplicates(DuplicateResults& df, int groups) {
  for (int group = 0; group < groups; ++group) {
    // Copies alternate between two and three, so 30,000 groups give 15,000 * 2 + 15,000 * 3 =
    // 75,000 file rows.
    int copies = 2 + group % 2;
    std::string number = std::to_string(group), size = std::to_string(1000 + group);
    // Group 4 reads "4;file4.dat", with size 1004 and total 2008, and its files are "4;W:\copy0\"
    // and "4;W:\copy1\". Each file row starts with its group's number.
    df.groups.push_back(number + ";file" + number + ".dat");
    df.fileCounts.push_back(std::to_string(copies));
    df.sizes.push_back(size);
    df.totalSizes.push_back(std::to_string(copies * (1000 + group)));
    df.dates.push_back("2004-05-12");
    for (int copy = 0; copy < copies; ++copy) df.files.push_back(number + ";W:\\copy" + std::to_string(copy) + "\\");
  }
}

// The way a list without a model of its own gets its rows.
double PlainListBaseline(HWND parent, const TemporaryFileResults& tf) {
  // Without WS_VISIBLE the list is never shown. Its three 100-pixel columns hold the path, size
  // and date of each row.
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_CHILD | LVS_REPORT, 0, 0, 400, 300, parent, nullptr, nullptr,
                              nullptr);
  ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  for (int column = 0; column < 3; ++column) {
    LVCOLUMNW header{};
    header.mask = LVCF_WIDTH;
    header.cx = 100;
    ListView_InsertColumn(list, column, &header);
  }
  double seconds = Seconds([&] {
    // Redraw stays off while rows go in and is turned back on at the end. The single repaint that
    // follows falls inside the message pump that Seconds runs.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (size_t row = 0; row < tf.paths.size(); ++row) {
      // The wide strings need only live until the calls return, because the list view keeps its
      // own copy of each item's text.
      std::wstring caption = Widen(tf.paths[row]), size = Widen(tf.sizes[row]), date = Widen(tf.dates[row]);
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = static_cast<int>(row);
      item.pszText = caption.data();
      int index = ListView_InsertItem(list, &item);
      ListView_SetItemText(list, index, 1, size.data());
      ListView_SetItemText(list, index, 2, date.data());
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  });
  // The list is destroyed so it takes no part in the later steps on the same parent.
  DestroyWindow(list);
  return seconds;
}

void Report(const char* what, double seconds, double baseline) {
  // A step of 0.25 s against a 2.0 s baseline prints as 12.5%.
  std::printf("%-44s %7.3f s  (%5.1f%% of the plain list's fill)\n", what, seconds, 100 * seconds / baseline);
}

}  // namespace

int main(int argc, char** argv) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  SetTextSource(&EnglishTexts());
  // atoi gives 0 for text that is not a number, so such an argument means zero rows or groups.
  int rows = argc > 1 ? std::atoi(argv[1]) : 100000, groups = argc > 2 ? std::atoi(argv[2]) : 30000;

  RealMainWindow window;
  TfrmMain& main = window.main;
  SessionForms& forms = window.forms;
  main.Show();
  FillTemporaryFiles(main.Results().tf, rows);
  FillDuplicates(main.Results().df, groups);

  // The baseline is filled from the same temporary-file results the window shows next, so both
  // handle the same rows.
  double baseline = PlainListBaseline(main.Handle(), main.Results().tf);
  std::printf("%d temporary-file rows, %d duplicate groups\n", rows, groups);
  std::printf("%-44s %7.3f s\n", "baseline: a plain list view filled row by row", baseline);

  main.ToggleGroup(SectionGroup::System);
  Report("show the Temporary files section", Seconds([&] { main.ChooseSection(SectionCode::TF); }), baseline);
  Report("sort by the Size header", Seconds([&] {
           NMHEADERW click{};
           // The notification is built as if it came from the list's own header, with iItem 1
           // naming the second column.
           HWND header = ListView_GetHeader(main.clbMain->Handle());
           click.hdr = {header, 0, static_cast<UINT>(HDN_ITEMCLICKW)};
           click.iItem = 1;
           SendMessageW(main.clbMain->Handle(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&click));
         }),
         baseline);
  Report("a user's check of one row (space bar)", Seconds([&] {
           HWND list = main.clbMain->Handle();
           // Row 5 is selected and focused so that the space bar acts on that row and no other.
           ListView_SetItemState(list, 5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
           SetFocus(list);
           SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
           SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
         }),
         baseline);
  Report("Select all", Seconds([&] { SendMessageW(main.btnAction[0]->Handle(), BM_CLICK, 0, 0); }), baseline);
  Report("Select none", Seconds([&] { SendMessageW(main.btnAction[1]->Handle(), BM_CLICK, 0, 0); }), baseline);

  // "Apply" with the mask "*", from inside the dialog's modal loop.
  static double applySeconds = 0;
  // The timer callback is a lambda without captures, so it can serve as a TIMERPROC. Anything it
  // reads or writes must therefore be static.
  static TfrmMultiSelect* dialog = forms.frmMultiSelect.get();
  dialog->edMask->SetText("*");
  // A thread timer with no window and a zero delay fires from the next loop that dispatches
  // messages, which is the modal loop that MultiCheck enters. It kills itself first so that it
  // runs only once. It then times Apply and posts WM_CLOSE, so that MultiCheck returns.
  SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    applySeconds = Seconds([] { SendMessageW(dialog->btnApply->Handle(), BM_CLICK, 0, 0); });
    PostMessageW(dialog->Handle(), WM_CLOSE, 0, 0);
  });
  main.MultiCheck();
  // applySeconds is read only after MultiCheck has returned, once the timer has filled it in.
  Report("multi-check \"*\"", applySeconds, baseline);

  Report("show the Duplicate files section", Seconds([&] { main.ChooseSection(SectionCode::DF); }), baseline);
  // Collapse all is timed after Expand all, so it has every group open to close.
  Report("Expand all", Seconds([&] { main.ExpandRows(ExpandCommand::ExpandAll); }), baseline);
  Report("Collapse all", Seconds([&] { main.ExpandRows(ExpandCommand::CollapseAll); }), baseline);
  return 0;
}
