#pragma once
// What a section operation may ask of the window it runs in. The main window
// implements it with real windows; tests script the answers and record the
// status bar.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Texts.h"
#include "sections/DriveScan.h"
#include "sections/ResultRows.h"
#include "sections/SectionCode.h"
#include "sections/SectionResults.h"
#include "services/AppSettings.h"

namespace nx {

// The answers of the read-only question; None until the first question of a
// Delete action.
enum class ReadOnlyAnswer { None = 0, Yes = 1, No = 2, YesToAll = 3, NoToAll = 4 };

// filter: "description|pattern", as many pairs as wanted.
struct FileDialogOptions {
  std::string filter;
  std::string defaultExtension;  // without its dot
  std::string fileName;          // proposed by the save dialog
  std::string folder{};          // where the dialog starts; empty: the system's choice
};

class SectionHost {
public:
  virtual ~SectionHost() = default;

  // Busy (false) or idle (true): hourglass, Stop enabled only while busy.
  virtual void SetIdle(bool idle) = 0;
  // A deletion cannot be stopped, so it disables Stop within the busy state.
  virtual void SetStopEnabled(bool enabled) = 0;
  virtual bool StopFlag() const = 0;
  virtual void SetStopFlag(bool stop) = 0;
  virtual bool FullScanRunning() const = 0;
  // Panel 0: the running operation's message; panel 1: the item at hand.
  virtual void SetStatus(int panel, const std::string& text) = 0;
  // Lets the window repaint and Stop be pressed during a long loop.
  virtual void ProcessMessages() = 0;
  // Out of the way of a program started for the user.
  virtual void Minimize() = 0;
  // Back in view, where a message about that program is seen.
  virtual void Restore() = 0;

  virtual AppSettings& Settings() = 0;
  // One line of the event log; the caller decides whether logging is on.
  virtual void WriteLog(std::string_view text) = 0;

  // The findings of every section, and the rows the list shows now.
  virtual SectionResults& Results() = 0;
  virtual std::optional<SectionCode> CurrentSection() const = 0;
  virtual ResultRows Rows() const = 0;
  // The top-level row the list's selection is on, if any.
  virtual std::optional<size_t> SelectedRow() const = 0;
  // The selected row's index into these rows, if it is one of them.
  std::optional<size_t> SelectedIn(const ResultRows& rows) const {
    std::optional<size_t> selected = SelectedRow();
    return selected && *selected < rows.size() ? selected : std::nullopt;
  }
  // Rows edited in place: shown as they are, and every list of the section
  // rewritten from them.
  void ReplaceRows(SectionCode code, const ResultRows& rows) {
    ShowRows(rows);
    RewriteLists(code, rows, Results());
  }
  // "Change...": offers one text of the selected row (column 0 is the
  // caption) for editing. A changed text is shown in the row and kept in the
  // section's lists once `write` has taken it; `allowed` may refuse the row
  // first, with its own notice.
  void ChangeSelectedText(SectionCode code, size_t column,
                          const std::function<bool(const ResultRow& row, const std::string& text)>& write,
                          const std::function<bool(const ResultRow& row)>& allowed = nullptr) {
    ResultRows rows = Rows();
    std::optional<size_t> selected = SelectedIn(rows);
    if (!selected) return;
    ResultRow& row = rows[*selected];
    if (allowed && !allowed(row)) return;
    const std::string old = ColumnText(row, column);
    std::string text = InputValue(old);
    if (text == old || !write(row, text)) return;
    (column == 0 ? row.caption : row.columns.at(column - 1)) = text;
    ReplaceRows(code, rows);
  }
  // Columns and rows rebuilt from the section's lists, then its summary.
  virtual void ShowSection(SectionCode code) = 0;
  // These rows in the list as they are, check marks included.
  virtual void ShowRows(const ResultRows& rows) = 0;
  virtual void ShowSummary(int kind) = 0;

  // A notice: the caption "Message" and a single "OK".
  void ShowNotice(const std::string& text) {
    ShowMsg(Text(Str::MessageCaption), text, "", Text(Str::DialogOk), false, true);
  }
  // 1 left button, 2 right button, 0 closed otherwise.
  virtual int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
                      const std::string& rightCaption, bool showLeft, bool showRight) = 0;
  // The edited text, or the initial one when cancelled.
  virtual std::string InputValue(const std::string& initial) = 0;
  // True when the user agrees that the items must go before folderOrKey.
  virtual bool ConfirmDeletion(const std::string& folderOrKey, const std::vector<std::string>& items,
                               bool registryTexts) = 0;

  // The Keyword section's text box.
  virtual std::string KeywordText() const = 0;
  virtual void EnableKeywordBox(bool enabled) = 0;
  virtual void FocusKeywordBox() = 0;

  // The main window's save and open dialogs; nullopt when cancelled.
  virtual std::optional<std::string> AskSaveFile(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> AskOpenFile(const FileDialogOptions& options) = 0;

  // The read-only question keeps its answer from one question to the next
  // until a Delete action resets it.
  virtual void ResetReadOnlyAnswer() = 0;
  virtual ReadOnlyAnswer LastReadOnlyAnswer() const = 0;
  virtual ReadOnlyAnswer AskReadOnly(const std::string& message) = 0;
};

// What a section does behind its four action buttons and the popup items
// that act on the selected row; an empty function does nothing. Select all /
// Select none are the window's own.
struct SectionOperations {
  std::array<std::function<void(SectionHost&)>, 4> actions;
  std::function<void(SectionHost&)> change;  // "Change..."
  std::function<void(SectionHost&)> activate, deactivate;
  std::function<void(SectionHost&)> exclude;  // "Add to exclusion list..."
  // "Visit Website", and "Just this one" and "All" of "Check if domain exists"
  std::function<void(SectionHost&)> visit, checkOne, checkAll;
  // Runs when the section is chosen, before its rows are built.
  std::function<void(SectionHost&)> enter;
  // Runs when the list's selection moves to another row.
  std::function<void(SectionHost&)> select;
  // What the full scan's clean position does after the section's scan: the
  // section's own removal, without questions.
  std::function<void(SectionHost&)> fullScanClean;
  // The Scan of a section that walks the scan drives, split at its walk, so
  // that the full scan walks each drive once for all of them.
  std::function<std::unique_ptr<DriveScan>(SectionHost&)> driveScan;
};

}  // namespace nx
