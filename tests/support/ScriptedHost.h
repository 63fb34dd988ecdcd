#pragma once
// A section host without windows: answers come from queues, and what the
// section showed is recorded for the test to read.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "sections/SectionHost.h"

namespace nx::test {

class ScriptedHost : public SectionHost {
public:
  AppSettings settings;
  SectionResults results;
  std::optional<SectionCode> current;
  ResultRows rows;  // the list in view

  // Answers to ShowMsg, in order; 1 (the left button) once they run out.
  std::deque<int> messageAnswers;
  std::deque<ReadOnlyAnswer> readOnlyAnswers;  // No once they run out
  // What the input dialog answers, in order; cancelled once they run out.
  std::deque<std::optional<std::string>> inputAnswers;
  std::optional<size_t> selected;  // the selected row
  std::string keyword;             // in the Keyword section's text box
  std::deque<bool> confirmAnswers;  // the confirmation list's; Cancel once they run out
  // The paths the file dialogs answer, in order; cancelled once they run out.
  std::deque<std::string> chosenFiles;
  std::vector<FileDialogOptions> fileDialogs;  // what the dialogs were asked
  // Stop is pressed during the n-th message pump (1 = the first); 0 never.
  int stopAtPump = 0;
  // Stop is pressed during the first pump after a panel showed a text this
  // accepts.
  std::function<bool(int panel, const std::string& text)> stopAtStatus;

  std::vector<std::string> messages;           // "caption: text"
  std::vector<std::string> readOnlyQuestions;  // the texts asked
  std::vector<std::string> inputs;             // the texts the input dialog showed
  // What each confirmation list showed: its folder or key, then its items.
  std::vector<std::vector<std::string>> confirmations;
  std::vector<std::string> log;
  std::vector<std::string> status[2];  // every text each panel showed
  std::vector<std::string> states;     // "busy", "idle", "stop off", "stop on", "shown TF", "summary 2", "minimized"
  int pumps = 0;
  bool idle = true, stop = false, fullScanRunning = false, stopPending = false;
  ReadOnlyAnswer answer = ReadOnlyAnswer::None;

  // Rows rebuilt from the findings with these check marks, as a user leaves
  // them.
  void Show(SectionCode code);

  void SetIdle(bool value) override;
  void SetStopEnabled(bool enabled) override;
  bool StopFlag() const override { return stop; }
  void SetStopFlag(bool value) override { stop = value; }
  bool FullScanRunning() const override { return fullScanRunning; }
  void SetStatus(int panel, const std::string& text) override;
  void ProcessMessages() override;
  void Minimize() override { states.push_back("minimized"); }
  void Restore() override { states.push_back("restored after " + std::to_string(messages.size()) + " messages"); }
  AppSettings& Settings() override { return settings; }
  void WriteLog(std::string_view text) override { log.emplace_back(text); }
  SectionResults& Results() override { return results; }
  std::optional<SectionCode> CurrentSection() const override { return current; }
  ResultRows Rows() const override { return rows; }
  std::optional<size_t> SelectedRow() const override { return selected; }
  void ShowSection(SectionCode code) override;
  void ShowRows(const ResultRows& shown) override;
  void ShowSummary(int kind) override;
  int ShowMsg(const std::string& caption, const std::string& text, const std::string& leftCaption,
              const std::string& rightCaption, bool showLeft, bool showRight) override;
  std::string InputValue(const std::string& initial) override;
  bool ConfirmDeletion(const std::string& folderOrKey, const std::vector<std::string>& items,
                       bool registryTexts) override;
  std::string KeywordText() const override { return keyword; }
  void EnableKeywordBox(bool enabled) override { states.push_back(enabled ? "keyword on" : "keyword off"); }
  void FocusKeywordBox() override { states.push_back("keyword focus"); }
  std::optional<std::string> AskSaveFile(const FileDialogOptions& options) override { return ChooseFile(options); }
  std::optional<std::string> AskOpenFile(const FileDialogOptions& options) override { return ChooseFile(options); }
  void ResetReadOnlyAnswer() override { answer = ReadOnlyAnswer::None; }
  ReadOnlyAnswer LastReadOnlyAnswer() const override { return answer; }
  ReadOnlyAnswer AskReadOnly(const std::string& message) override;

private:
  std::optional<std::string> ChooseFile(const FileDialogOptions& options);
};

}  // namespace nx::test
