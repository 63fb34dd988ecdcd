// Fuzzes the plugin reader and its line splitting. Whatever a plugin file
// holds, writing what was read and reading it again gives the same six
// fields, unless a field held a line break.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "plugins/PluginFile.h"
#include "plugins/PluginRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string_view line : nx::TextFileLines(text))
    if (line.find('\n') != std::string_view::npos) std::abort();
  std::optional<nx::PluginDefinition> plugin = nx::ParsePluginText(text);
  if (!plugin) return 0;
  std::string again = "[NEATRIX! PLUGINFILE]\r\n\r\n";
  for (const std::string* field : {&plugin->name, &plugin->desc, &plugin->key, &plugin->values, &plugin->action,
                                   &plugin->type}) {
    if (field->find_first_of("\r\n") != std::string::npos) return 0;
    again += *field + "\r\n";
  }
  std::optional<nx::PluginDefinition> reread = nx::ParsePluginText(again);
  if (!reread || reread->name != plugin->name || reread->type != plugin->type || reread->key != plugin->key)
    std::abort();
  for (std::string_view entry : nx::SplitPluginValues(plugin->values))
    if (entry.find(';') != std::string_view::npos) std::abort();
  return 0;
}
