// The help texts in both language modules, and how a topic is shown.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/uInfo.h"
#include "resources/EnglishTexts.h"
#include "tests/wine/ModalActions.h"
#include "tests/wine/WineSupport.h"
#include "win32/LanguageModule.h"
#include "win32/WideText.h"

namespace nx::test {
namespace {

struct WindowTopics {
  HelpWindow window;
  std::vector<std::string> topics;
};

// Every place that names a topic, with the names it uses.
std::vector<WindowTopics> AllTopics() {
  // The Main window's topics are the one for no section followed by one for each section in
  // kAllSections.
  std::vector<std::string> main{MainHelpTopic(std::nullopt)};
  for (SectionCode code : kAllSections) main.push_back(MainHelpTopic(code));
  return {{HelpWindow::Main, main},
          {HelpWindow::Settings, {"Log", "Hint", "Backup", "Drives", "Language", "update"}},
          {HelpWindow::AdvancedSettings, {"tempfiles", "general", "duplicates", "cookies", "cache", "keyword"}},
          {HelpWindow::PluginEditor, {"list", "name", "desc", "type", "key", "value", "action"}}};
}

class HelpTextsTest : public testing::Test {
protected:
  // Tests switch the text source, so each one ends by restoring the English texts.
  void TearDown() override { SetTextSource(&EnglishTexts()); }
};

TEST_F(HelpTextsTest, EveryTopicHasATitleAndABodyInBothLanguageModules) {
  std::map<std::string, HelpText> english;
  // Neatrix.enu is loaded first and fills english. Each topic of Neatrix.sve must then differ from
  // it in both title and body, and every body must be over 40 characters.
  for (const char* name : {"Neatrix.enu", "Neatrix.sve"}) {
    ResourceTexts texts;
    HMODULE module = LoadLibraryExW(Widen(ProgramsFolder() + name).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_TRUE(module) << name;
    texts.UseModule(module);
    SetTextSource(&texts);
    for (const WindowTopics& place : AllTopics()) {
      for (const std::string& topic : place.topics) {
        // The key is "<window number> <topic>", e.g. "3 name" for whatever number PluginEditor
        // has.
        std::string key = std::to_string(static_cast<int>(place.window)) + " " + topic;
        std::string where = std::string(name) + " " + key;
        std::optional<HelpText> text = FindHelpText(place.window, topic);
        ASSERT_TRUE(text) << where;
        EXPECT_FALSE(text->title.empty()) << where;
        EXPECT_GT(text->body.size(), 40u) << where;
        if (auto found = english.find(key); found != english.end()) {  // Swedish: translated, not copied
          EXPECT_NE(text->title, found->second.title) << where;
          EXPECT_NE(text->body, found->second.body) << where;
        } else {
          english[key] = *text;
        }
      }
    }
    // texts is destroyed at the end of each pass, so the text source must point back to English
    // before then.
    SetTextSource(&EnglishTexts());
  }
}

TEST_F(HelpTextsTest, JoinedAndQuotedBodies) {
  // Bodies keep CRLF line breaks and literal quotes; the Hint body even starts with one CRLF.
  EXPECT_EQ(FindHelpText(HelpWindow::Settings, "Hint")->body,
            "\r\nIf \"Show hints\" is enabled, you will receive a brief explanation of the object you are currently "
            "moving your mouse cursor over.");
  std::string key = FindHelpText(HelpWindow::PluginEditor, "key")->body;
  EXPECT_TRUE(key.starts_with("This field depends on what type of plugin you've chosen.\r\n\r\na. "));
  EXPECT_NE(key.find("\r\n\r\nb. "), std::string::npos);
  EXPECT_NE(key.find("\r\n\r\nc. "), std::string::npos);
  std::string keyword = FindHelpText(HelpWindow::Main, "KW")->body;
  EXPECT_NE(keyword.find("registry editor at its key."), std::string::npos);
}

TEST_F(HelpTextsTest, TopicsWithoutAText) {
  // Each of these window and topic pairs, including the empty topics, must have no help text.
  for (auto [window, topic] : std::vector<std::pair<HelpWindow, std::string>>{{HelpWindow::PluginEditor, "test"},
                                                                              {HelpWindow::PluginEditor, ""},
                                                                              {HelpWindow::Settings, ""},
                                                                              {HelpWindow::Settings, "list"},
                                                                              {HelpWindow::AdvancedSettings, ""},
                                                                              {HelpWindow::Main, "Log"}})
    EXPECT_FALSE(FindHelpText(window, topic)) << static_cast<int>(window) << " " << topic;
}

class HelpWindowTest : public testing::Test {
protected:
  // A pendingAction still set means WhenShown's callback never ran. StopPendingAction clears it
  // either way.
  void TearDown() override {
    EXPECT_FALSE(pendingAction) << "the window was never shown";
    StopPendingAction();
  }
  TfrmInformation form;
};

TEST_F(HelpWindowTest, ATopicShowsItsTitleAndBody) {
  // The callback checks the shown window's title and text, then closes it from inside.
  WhenShown<TfrmInformation>([](TfrmInformation& shown) {
    EXPECT_EQ(shown.GetText(), "Information about plugin name");
    EXPECT_TRUE(shown.memInfo->GetText().starts_with("This is the name of the plugin."));
    shown.Close();
  });
  ShowHelpTopic(form, HelpWindow::PluginEditor, "name");
}

TEST_F(HelpWindowTest, ATopicWithoutATextSaysNoObjectIsSelected) {
  // For the plugin editor and the settings, a topic without text gives a message, and the help
  // window stays hidden.
  for (HelpWindow window : {HelpWindow::PluginEditor, HelpWindow::Settings}) {
    DismissNextDialog("Message", 1);
    ShowHelpTopic(form, window, "test");
    EXPECT_EQ(LastDismissedText(), "No object is selected.\r\nPlease click on a object to get information.");
    EXPECT_FALSE(IsWindowVisible(form.Handle()));
  }
}

// The advanced settings still open the window, titled "Information", and clear any text left in
// its memo from before.
TEST_F(HelpWindowTest, TheAdvancedSettingsShowTheWindowEmptyForATopicWithoutAText) {
  form.memInfo->SetText("left from before");
  WhenShown<TfrmInformation>([](TfrmInformation& shown) {
    EXPECT_EQ(shown.GetText(), "Information");
    EXPECT_EQ(shown.memInfo->GetText(), "");
    shown.Close();
  });
  ShowHelpTopic(form, HelpWindow::AdvancedSettings, "");
}

}  // namespace
}  // namespace nx::test
