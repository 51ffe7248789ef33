// What Apply to Switch writes of the person's binding changes, read back
// from the switch: the changes it cannot write named with their reason, and
// a further Apply comparing with the table read after the last.
#include <gtest/gtest.h>

#include <ostream>

#include "binding/global_step.h"
#include "binding/tests/global_page_fixture.h"

namespace tessmar::tests {
namespace {

// Apply writes everything it can and, instead of saying that all was
// written, names each binding change it did not write and why; the switch's
// binding table stays as it was.
struct UnwrittenCase {
  const char* name;
  const char* model;
  SwitchChange prepare;
  std::vector<BindingEntry> file;
  const char* message;
  friend void PrintTo(const UnwrittenCase& c, std::ostream* out) { *out << c.name; }
};

constexpr const char* kWrittenBut =
    "The binding configuration was written to the switch and saved, except these binding "
    "changes.";

const UnwrittenCase kUnwrittenCases[] = {
    // ">>" of a host and a binding deleted, on a model whose rows Apply
    // neither creates nor destroys.
    {"ModelWritesNoBindings",
     "KRT4310",
     {},
     {kFirst, kSecond, {"10.0.0.3", "001122334403", "3", "", "ARP"}},
     "This model writes no bindings: 10.0.0.3, 10.0.0.9."},
    // The switch binds 10.0.0.2 to no port; the person gave it another mode.
    {"NotAPortList",
     "KRT4220",
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kTable + std::string("4.10.0.0.2"), Octets(std::string(8, '\0')));
     },
     {kFirst, {"10.0.0.2", "001122334402", "0", "", "ARP"}, kWideNinth},
     "These rows are not valid port lists: 10.0.0.2."},
    // 10.0.0.1's MAC could not be read; the person gave it another mode.
    {"MacNotRead",
     "KRT4220",
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kTable + std::string("2.10.0.0.1"), Octets(std::string("\x00\x11\x22\x33\x44", 5)));
     },
     {{"10.0.0.1", "", "1", "", "ACL"}, kSecond, kWideNinth},
     "The MAC address of these rows could not be read: 10.0.0.1."},
    // A model that reads a binding's mode but creates rows without one.
    {"ModeNotWritten",
     "KRT4210",
     {},
     {{"10.0.0.1", "001122334401", "1", "", "ACL"}, kSecond, kNinth},
     "This model does not write a binding's mode: 10.0.0.1."},
    // Another MAC, on a model whose rows Apply neither creates nor destroys.
    {"MacChangedOnAModelWritingNoBindings",
     "KRT4310",
     {},
     {kFirst, {"10.0.0.2", "0011223344AB", "2-3", "", "ACL"}, kNinth},
     "This model writes no bindings: 10.0.0.2."},
    // 10.0.0.2's ports could not be read; the person gave it another mode.
    {"PortsNotRead",
     "KRT4220",
     [](platform::snmp::MemorySwitch& s) {
       Put(s, kTable + std::string("4.10.0.0.2"), Integer(96));
     },
     {kFirst, {"10.0.0.2", "001122334402", "", "", "ARP"}, kWideNinth},
     "The ports of these rows could not be read: 10.0.0.2."},
    // A file whose MAC is written with separators: the same address is no
    // change, but another port cannot be sent with it.
    {"MacOfAnotherForm",
     "KRT4220",
     {},
     {{"10.0.0.1", "00-11-22-33-44-01", "1", "", "ARP"},
      {"10.0.0.2", "00:11:22:33:44:02", "2", "", "ACL"},
      kWideNinth},
     "The MAC address of these rows is not 12 hexadecimal digits: 10.0.0.2."},
    // A file row whose address is none: none of the switch's bindings, and
    // the switch's rows as the file has them.
    {"AddressNone",
     "KRT4220",
     {},
     {kFirst, kSecond, {"10.0.0", "0011223344AB", "5", "", "ARP"}, kWideNinth},
     "These rows have no valid IP address: \"10.0.0\"."},
};

class UnwrittenTest : public GlobalPageTest, public ::testing::WithParamInterface<UnwrittenCase> {};

TEST_P(UnwrittenTest, ApplyWritesTheRestAndNamesWhatItDidNotWrite) {
  const UnwrittenCase& c = GetParam();
  UseModel(c.model);
  if (c.prepare)
    c.prepare(*switch_);
  const std::vector<BindingEntry> before = ReadBack();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(OpenGlobalPage(run, c.file), nullptr);
    const Texts log = Apply(run);
    EXPECT_EQ(BindingSets(log), Texts{});
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().starts_with("1.3.6.1.4.1.171.12.1.2.6.0=")) << "saved: " << log.back();
    ASSERT_FALSE(ui_.MessageTexts().empty());
    EXPECT_EQ(ui_.MessageTexts().back(), std::string(kWrittenBut) + " " + c.message);
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ReadBack(), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, UnwrittenTest, ::testing::ValuesIn(kUnwrittenCases),
                         &CaseName<UnwrittenCase>);

// After an Apply the page reads the switch's table again, and a further
// Apply compares with that read: it writes no binding again, so a switch
// that refuses re-creating a row that exists (as real agents do) loses
// none. While that read has not ended well, Apply writes nothing.
TEST_F(GlobalPageTest, AFurtherApplyComparesWithTheTableReadAfterTheLast) {
  UseModel("KRT4220");
  switch_->RefuseRecreation(*platform::snmp::ParseOid(kTable + std::string("3")));
  const auto bending = AnswerThroughBending();
  const BindingEntry added = {"10.0.0.20", "001122334406", "8", "", "ACL"};
  const BindingEntry changed = {"10.0.0.1", "001122334401", "7", "", "ARP"};
  Run(kLab, [&](ModalDriver& run) {
    CTessmarSTEP4* page = OpenGlobalPage(run, std::vector{added, changed, kSecond, kWideNinth});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(BindingSets(Apply(run)),
              Joined({{"T.3.10.0.0.1=6"},
                      Created("10.0.0.20", "001122334406", "0100000000000000", "2"),
                      Created("10.0.0.1", "001122334401", "0200000000000000", "1"),
                      {"T.5.10.0.0.1=2"}}));
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(BindingSets(Apply(run)), Texts{});

    // The read after this Apply does not reach the table's end.
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    bending->Bend(WalkLateAfter(kTable + std::string("1"), 1));
    EXPECT_FALSE(Apply(run).empty());
    ASSERT_TRUE(run.WaitUntil([&] { return !page->IsReading(); }));
    EXPECT_EQ(Apply(run, false), Texts{});
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            (Texts{kApplied, kApplied, kApplied, TessmarString(kTableNotReadMessage)}));
  bending->Bend({});
  EXPECT_EQ(ReadBack(),
            (std::vector<BindingEntry>{{"10.0.0.1", "001122334401", "7", "Active", "ARP"},
                                       kHeldSecond,
                                       kHeldNinth,
                                       {"10.0.0.20", "001122334406", "8", "Active", "ACL"}}));
}
// Apply stopped by the switch names what it did not send, and then the
// changes it did not set out to write, saying that those were not written
// either; the switch keeps every row Apply did not reach.
TEST_F(GlobalPageTest, AStoppedApplyAlsoNamesTheChangesItCouldNotWrite) {
  UseModel("KRT4220");
  switch_->Refuse(*platform::snmp::ParseOid(kTable + std::string("2.10.0.0.2")));
  Put(*switch_, kTable + std::string("4.10.0.0.9"), Integer(96));
  const std::vector<BindingEntry> before = ReadBack();
  Run(kLab, [&](ModalDriver& run) {
    ASSERT_NE(
        OpenGlobalPage(run, std::vector<BindingEntry>{kFirst,
                                                      {"10.0.0.2", "001122334402", "2", "", "ACL"},
                                                      {"10.0.0.9", "0011223344FF", "", "", "ACL"}}),
        nullptr);
    EXPECT_EQ(
        BindingSets(Apply(run, false)),
        Joined({{"T.3.10.0.0.2=6"}, Created("10.0.0.2", "001122334402", "4000000000000000", "2")}));
    EXPECT_TRUE(run.PressCancel());
  });
  EXPECT_EQ(ui_.MessageTexts(),
            Texts{"Apply to Switch stopped: the switch did not accept binding 10.0.0.2. Not "
                  "written: 52 port setting(s), the global settings, the configuration save. "
                  "10.0.0.2 was removed and not written back. These binding changes were not "
                  "written either. The ports of these rows could not be read: 10.0.0.9."});
  std::vector<BindingEntry> kept = before;
  std::erase_if(kept, [](const BindingEntry& row) { return row.ip == "10.0.0.2"; });
  EXPECT_EQ(ReadBack(), kept);
}

}  // namespace
}  // namespace tessmar::tests
