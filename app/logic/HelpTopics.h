#pragma once
// The help texts: a title and a body per topic of each window that shows
// help. A window names a topic; a topic it has no text for has none here.
#include <optional>
#include <string>
#include <string_view>

#include "sections/SectionCode.h"

namespace nx {

enum class HelpWindow { Main, Settings, AdvancedSettings, PluginEditor };

struct HelpText {
  std::string title, body;
};

// The text in the current language; nullopt for a topic without one.
std::optional<HelpText> FindHelpText(HelpWindow window, std::string_view topic);

// The main window's topic: the current section's code, or "about" before a
// section has been chosen.
std::string MainHelpTopic(std::optional<SectionCode> current);

}  // namespace nx
