#include "cleaners/RegistrySectionTools.h"

#include "core/Texts.h"

namespace nx {

bool AskDeleteItems(SectionHost& host) {
  // Two blanks before the noun, as the question has always read.
  const std::string question = Text(Str::DeleteQuestion) + " " + Text(Str::NounItems) + Text(Str::QuestionEnd);
  return host.ShowMsg(Text(Str::DeleteCaption), question, Text(Str::DialogYes), Text(Str::DialogNo), true, true) == 1;
}

}  // namespace nx
