/*
 * Stands in for the window host in the section tests. Answers come from the public queues the test
 * fills before a call, and each one is taken from the front as it is used. Once a queue runs out,
 * a fixed default answer is returned. Whatever a section shows or changes is appended to the
 * public record vectors (messages, states, status, inputs, confirmations) for the test to read
 * afterwards.
 */
#include "tests/support/ScriptedHost.h"

#include <utility>

#include "sections/SectionCode.h"

namespace nx::test {

// Rebuilds the rows from the current results without recording a state, unlike ShowSection, so a
// test can set the scene without adding to states.
void ScriptedHost::Show(SectionCode code) {
  current = code;
  rows = BuildRows(code, results);
}

void ScriptedHost::SetIdle(bool value) {
  idle = value;
  states.push_back(value ? "idle" : "busy");
}

void ScriptedHost::SetStopEnabled(bool enabled) {
  states.push_back(enabled ? "stop on" : "stop off");
}

void ScriptedHost::SetStatus(int panel, const std::string& text) {
  status[panel].push_back(text);
  // A matching text only marks the stop as pending; stop itself is set during the next
  // ProcessMessages, as a click would arrive.
  if (stopAtStatus && stopAtStatus(panel, text)) stopPending = true;
}

void ScriptedHost::ProcessMessages() {
  // pumps starts at 0 and is counted before the comparison, so stopAtPump 0 never matches.
  // exchange clears the pending mark, so one matching status text gives exactly one stop.
  if (++pumps == stopAtPump || std::exchange(stopPending, false)) stop = true;
}

void ScriptedHost::ShowSection(SectionCode code) {
  rows = BuildRows(code, results);
  states.push_back("shown " + std::string(CodeText(code)));
}

void ScriptedHost::ShowRows(const ResultRows& shown) {
  rows = shown;
  states.push_back("rows");
}

std::optional<std::string> ScriptedHost::ChooseFile(const FileDialogOptions& options) {
  fileDialogs.push_back(options);
  // An empty queue acts as a cancelled dialog, though the options asked for are still recorded.
  if (chosenFiles.empty()) return std::nullopt;
  std::string path = chosenFiles.front();
  chosenFiles.pop_front();
  return path;
}

void ScriptedHost::ShowSummary(int kind) {
  states.push_back("summary " + std::to_string(kind));
}

int ScriptedHost::ShowMsg(const std::string& caption, const std::string& text, const std::string&, const std::string&,
                          bool, bool) {
  messages.push_back(caption + ": " + text);
  // Once the queue runs out, 1 is returned, so a test that scripts no answer gets the left button,
  // e.g. Yes to a delete question.
  if (messageAnswers.empty()) return 1;
  int next = messageAnswers.front();
  messageAnswers.pop_front();
  return next;
}

std::string ScriptedHost::InputValue(const std::string& initial) {
  inputs.push_back(initial);
  std::optional<std::string> answer;
  if (!inputAnswers.empty()) {
    answer = inputAnswers.front();
    inputAnswers.pop_front();
  }
  // A nullopt answer and an empty queue both return the initial text, so to the caller a cancel
  // looks the same as an unchanged entry.
  return answer.value_or(initial);
}

bool ScriptedHost::ConfirmDeletion(const std::string& folderOrKey, const std::vector<std::string>& items, bool) {
  confirmations.push_back({folderOrKey});
  confirmations.back().insert(confirmations.back().end(), items.begin(), items.end());
  // false stands for Cancel once no answers are left.
  if (confirmAnswers.empty()) return false;
  bool answer = confirmAnswers.front();
  confirmAnswers.pop_front();
  return answer;
}

ReadOnlyAnswer ScriptedHost::AskReadOnly(const std::string& message) {
  readOnlyQuestions.push_back(message);
  // The answer is kept for LastReadOnlyAnswer, and it is No unless the queue supplies another.
  answer = ReadOnlyAnswer::No;
  if (!readOnlyAnswers.empty()) {
    answer = readOnlyAnswers.front();
    readOnlyAnswers.pop_front();
  }
  return answer;
}

}  // namespace nx::test
