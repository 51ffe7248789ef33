// The RADIUS web page command: which browser the http association names,
// which address goes to it, and what the started program is handed.
#include "acl/wizard/radius_site.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acl/wizard/corvane_constants.h"
#include "acl/wizard/tests/acl_wizard_fixture.h"
#include "platform/shell/testing/recording_launcher.h"

namespace corvane::tests {
namespace {

using Argv = platform::shell::RecordingLauncher::Argv;

TEST(BrowserPathOfCommand, TakesTheProgramOfTheAssociation) {
  const struct {
    const char* command;
    const char* path;
  } cases[] = {
      // A drive letter and ".exe": from the drive letter to the extension.
      {"\"C:\\Program Files\\Internet Explorer\\iexplore.exe\" %1",
       "C:\\Program Files\\Internet Explorer\\iexplore.exe"},
      {"C:\\PROGRA~1\\browser\\BROWSER.EXE -nohome", "C:\\PROGRA~1\\browser\\BROWSER.EXE"},
      {"\"D:\\Web Tools\\view.exe\" -url \"%1\"", "D:\\Web Tools\\view.exe"},
      {"\"C:\\Apps\\Viewer.Exe\" %1", ""},  // neither ".exe" nor ".EXE"
      {"iexplore.exe %1", ""},              // no drive letter
      {":\\browser.exe", ""},               // ":\" with no drive letter before it
      // An extension before the drive letter names nothing (and nothing
      // outside the value is read).
      {"x.exe C:\\tools\\browser", ""},
      {"run.exe C:\\", ""},
      // An absolute program path, quoted or not, as the first word.
      {"\"/usr/lib/web browser/browser\" %1", "/usr/lib/web browser/browser"},
      {"/usr/bin/xdg-open %1", "/usr/bin/xdg-open"},
      {"  /usr/bin/firefox", "/usr/bin/firefox"},
      {"\"/opt/unterminated", "/opt/unterminated"},
      {"xdg-open %1", ""},         // a name on the search path is no path
      {"\"bin/browser\" %1", ""},  // nor is a relative one
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BrowserPathOfCommand(c.command), c.path) << c.command;
}

TEST(IsUsableSiteAddress, RefusesWhatTheBrowserWouldTakeForAnOption) {
  for (const char* address : {"http://10.0.0.5/radius", "radius.example.org", "10.0.0.5:8080"})
    EXPECT_TRUE(IsUsableSiteAddress(address)) << address;
  for (const char* address : {"", "-remote", "--new-window", "http://a/\nb", "http://a/\x01"})
    EXPECT_FALSE(IsUsableSiteAddress(address)) << address;
}

class RadiusSiteCommand : public AclWizardTest {
 protected:
  void Associate(const std::string& command) {
    SetText(HKEY_CLASSES_ROOT, kHttpOpenCommandKey, nullptr, command);
  }
  void SetSite(const std::string& address) {
    SetText(HKEY_CURRENT_USER, "Software\\Ambrel\\OrvexNMS\\Settings", kRadiusSiteValue, address);
  }
  void Open() { OpenRadiusSite(CorvaneResources(), kSettingsKeyString); }

  platform::shell::RecordingLauncher launcher_;
};

TEST_F(RadiusSiteCommand, StartsTheBrowserWithTheAddressAsOneArgument) {
  Associate("\"/usr/lib/web browser/browser\" \"%1\"");
  SetSite("http://10.0.0.5/radius?a=1 b;c");
  Open();
  EXPECT_EQ(
      launcher_.Started(),
      (std::vector<Argv>{{"/usr/lib/web browser/browser", "http://10.0.0.5/radius?a=1 b;c"}}));
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

TEST_F(RadiusSiteCommand, WithoutAUsableAddressTheBrowserStartsWithoutOne) {
  Associate("/usr/bin/xdg-open %1");
  for (const std::string& address :
       {std::string("-remote evil"), std::string(60, 'a'), std::string("http://a/\nb")}) {
    SetSite(address);
    Open();
  }
  EXPECT_EQ(launcher_.Started(), (std::vector<Argv>(3, Argv{"/usr/bin/xdg-open"})))
      << "an option, a value beyond 59 characters, a control character";
  ExpectNoUiErrors();
}

TEST_F(RadiusSiteCommand, WithoutABrowserSaysSoAndStartsNothing) {
  SetSite("http://10.0.0.5/");
  for (const char* association : {"", "iexplore.exe %1", "C:\\Apps\\Viewer.Exe %1"}) {
    if (*association)
      Associate(association);
    ui_.QueueAnswer(IDOK);
    Open();
  }
  EXPECT_EQ(ui_.MessageTexts(), (std::vector<std::string>(3, kNoBrowserMessage)));
  EXPECT_TRUE(launcher_.Started().empty());
  ExpectNoUiErrors();
}

TEST_F(RadiusSiteCommand, AFailedStartIsNotReported) {
  Associate("/usr/bin/xdg-open %1");
  launcher_.FailWith(platform::Error{"cannot start /usr/bin/xdg-open"});
  Open();
  EXPECT_EQ(launcher_.Started().size(), 1u);
  EXPECT_TRUE(ui_.MessageBoxes().empty());
  ExpectNoUiErrors();
}

}  // namespace
}  // namespace corvane::tests
