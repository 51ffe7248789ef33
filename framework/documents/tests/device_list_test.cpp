// Reading device lists: which DEVICEINFO elements become rows, the saved copy,
// and how failures end the reading.
#include "framework/documents/device_list.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "framework/documents/tests/test_environment.h"

namespace framework {
namespace {

namespace fs = std::filesystem;
using platform::com::ComPtr;
using tests::DocumentsTest;

// Three distinct rows. The second's name holds an ampersand, so the markup must escape it and the
// reader must return it unescaped.
const DeviceListRow kCore{"11", "Core", "KVN4520", "10.0.0.1", "public", "private"};
const DeviceListRow kEdge{"12", "Edge & Co", "KVN3100", "10.0.0.2", "ro", "rw"};
const DeviceListRow kLast{"13", "Last", "KVN4520", "10.0.0.3", "p3", "s3"};

constexpr const char* kFieldNames[] = {"ID", "NAME", "TYPE", "IP", "GETCOMM", "SETCOMM"};

// Only the ampersand needs escaping in the rows' texts.
std::string Escape(const std::string& text) {
  std::string escaped;
  for (char c : text)
    escaped += c == '&' ? std::string("&amp;") : std::string(1, c);
  return escaped;
}

// One DEVICEINFO element; `replace` swaps a child's markup for another text
// (empty: the child is left out).
std::string DeviceElement(const DeviceListRow& row,
                          std::optional<std::pair<std::string, std::string>> replace = {}) {
  const std::string* values[] = {&row.id, &row.name,          &row.type,
                                 &row.ip, &row.readCommunity, &row.writeCommunity};
  std::string xml = "<DEVICEINFO>";
  for (std::size_t i = 0; i < std::size(kFieldNames); ++i) {
    // The replacement takes the child's place in the order, so the other five children stay where
    // they were.
    if (replace && replace->first == kFieldNames[i]) {
      xml += replace->second;
      continue;
    }
    xml +=
        std::string("<") + kFieldNames[i] + ">" + Escape(*values[i]) + "</" + kFieldNames[i] + ">";
  }
  return xml + "</DEVICEINFO>";
}

// The device under test sits between two good ones, so each test shows whether its neighbours
// survive.
std::string DeviceList(const std::string& middle) {
  return "<DEVICELIST>" + DeviceElement(kCore) + middle + DeviceElement(kLast) + "</DEVICELIST>";
}

// The whole file as text, for comparing the saved copy and the linked earlier file.
std::string FileContent(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

using DeviceListTest = DocumentsTest;

// With no damage, three complete devices come back in document order.
TEST_F(DeviceListTest, ReadsEveryCompleteDeviceInOrder) {
  auto document = Parse(DeviceList(DeviceElement(kEdge)));
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kNone),
            (std::vector<DeviceListRow>{kCore, kEdge, kLast}));
}

// The middle device of a good list is damaged; the others must stay.
struct DamageCase {
  const char* name;
  std::string field;
  std::string markup;
  std::optional<DeviceListRow> listedAs;  // nothing: the device is skipped
};

// A copy of `row` with one member changed: the row a damaged device is still listed as.
DeviceListRow With(DeviceListRow row, std::string DeviceListRow::*field, std::string value) {
  row.*field = std::move(value);
  return row;
}

class DeviceDamageTest : public DocumentsTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DeviceDamageTest, SkipsOrListsTheDamagedDevice) {
  const auto& c = GetParam();
  // Only the middle device carries the case's markup.
  auto document = Parse(DeviceList(DeviceElement(kEdge, std::make_pair(c.field, c.markup))));
  std::vector<DeviceListRow> expected{kCore};
  if (c.listedAs)
    expected.push_back(*c.listedAs);
  expected.push_back(kLast);
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kNone), expected);
}

std::vector<DamageCase> DamageCases() {
  // An empty child is still present and gives empty text. A child found only as an attribute, one
  // level too deep, or in another case counts as missing. The non-SNMP type is skipped only in
  // exactly that spelling, and of two IP children the first is read.
  std::vector<DamageCase> cases = {
      {"EmptySetcomm", "SETCOMM", "<SETCOMM/>", With(kEdge, &DeviceListRow::writeCommunity, "")},
      {"SetcommAsAttribute", "SETCOMM", "<X SETCOMM=\"rw\"/>", std::nullopt},
      {"SetcommOneLevelTooDeep", "SETCOMM", "<X><SETCOMM>rw</SETCOMM></X>", std::nullopt},
      {"SetcommOtherCase", "SETCOMM", "<setcomm>rw</setcomm>", std::nullopt},
      {"NonSnmpDevice", "TYPE", "<TYPE>NonSNMPDevice</TYPE>", std::nullopt},
      {"NonSnmpDeviceOtherCase", "TYPE", "<TYPE>nonsnmpdevice</TYPE>",
       With(kEdge, &DeviceListRow::type, "nonsnmpdevice")},
      {"NonSnmpDeviceWithBlank", "TYPE", "<TYPE>NonSNMPDevice </TYPE>",
       With(kEdge, &DeviceListRow::type, "NonSNMPDevice ")},
      {"SecondOfTwoIgnored", "IP", "<IP>10.9.9.9</IP><IP>10.8.8.8</IP>",
       With(kEdge, &DeviceListRow::ip, "10.9.9.9")},
  };
  // One case per field, with the child left out entirely; each makes the device skipped.
  for (const char* field : kFieldNames) {
    cases.push_back({"Missing", field, "", std::nullopt});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, DeviceDamageTest, testing::ValuesIn(DamageCases()),
                         [](const auto& cases) {
                           const std::string name = cases.param.name;
                           // The Missing cases share a name, so the field is appended to keep test
                           // names apart, e.g. MissingSETCOMM.
                           return name == "Missing" ? name + cases.param.field : name;
                         });

TEST_F(DeviceListTest, OtherDocumentShapesGiveNoRows) {
  // An empty list, another top element, and DEVICELIST one level down: none yields a complete
  // device at /DEVICELIST/DEVICEINFO.
  for (const char* xml : {"<DEVICELIST/>", "<LIST><DEVICEINFO><ID>1</ID></DEVICEINFO></LIST>",
                          "<ROOT><DEVICELIST><DEVICEINFO/></DEVICELIST></ROOT>"}) {
    EXPECT_TRUE(ReadDeviceList(Parse(xml).Get(), DeviceListCopy::kNone).empty()) << xml;
  }
  // A null document is accepted and reads as empty.
  EXPECT_TRUE(ReadDeviceList(nullptr, DeviceListCopy::kNone).empty());
}

TEST_F(DeviceListTest, SavedCopyIsOwnerOnlyAndReplacesTheEarlierFile) {
  const fs::path copy = Scratch() / kReceivedDeviceListFile;
  std::ofstream(copy) << "earlier";
  // The old file is made fully accessible, so an owner-only result cannot be inherited from it.
  fs::permissions(copy, fs::perms::all);
  const fs::path earlierName = Scratch() / "earlier";
  // A second name for the old file. Had the save rewritten the file in place, this name would show
  // the new content.
  fs::create_hard_link(copy, earlierName);

  auto document = Parse(DeviceList(DeviceElement(kEdge)));
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kSaveInCurrentDirectory),
            (std::vector<DeviceListRow>{kCore, kEdge, kLast}));

  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  // Mode 0600 with no special bits: read and write for the owner only.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(FileContent(earlierName), "earlier");  // a new file, not the old one rewritten
  // The copy is the document as received.
  auto saved = Parse(FileContent(copy));
  std::string savedXml;
  std::string receivedXml;
  ASSERT_EQ(saved->get_xml(&savedXml), S_OK);
  ASSERT_EQ(document->get_xml(&receivedXml), S_OK);
  // Compared as serialized by the DOM, not byte by byte against the file.
  EXPECT_EQ(savedXml, receivedXml);
  // Nothing else is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Scratch()), fs::directory_iterator()), 2);
}

TEST_F(DeviceListTest, ReadingWithoutCopyWritesNothing) {
  auto document = Parse(DeviceList(""));
  // Both good devices of an otherwise empty list are read, and no copy is written.
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kNone).size(), 2u);
  EXPECT_TRUE(fs::is_empty(Scratch()));
}

TEST_F(DeviceListTest, CopyThatCannotBeSavedGivesNoRows) {
  auto document = Parse(DeviceList(DeviceElement(kEdge)));
  // The name is taken by a directory.
  fs::create_directory(Scratch() / kReceivedDeviceListFile);
  // A directory under the copy's name makes the save fail. The same document read without a copy
  // still gives three rows, so only the save emptied the list.
  EXPECT_TRUE(ReadDeviceList(document.Get(), DeviceListCopy::kSaveInCurrentDirectory).empty());
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kNone).size(), 3u);

  // The current directory has been removed (unwritable even for root).
  fs::create_directory(Scratch() / "gone");
  // The process stays in the removed directory, so the save has nowhere to create its file.
  fs::current_path(Scratch() / "gone");
  fs::remove(Scratch() / "gone");
  EXPECT_TRUE(ReadDeviceList(document.Get(), DeviceListCopy::kSaveInCurrentDirectory).empty());
}

TEST_F(DeviceListTest, UnwritableCurrentDirectoryGivesNoRows) {
  if (::geteuid() == 0)
    GTEST_SKIP() << "root writes into read-only directories";
  auto document = Parse(DeviceList(""));
  // Read and search only, without write: 0500.
  fs::permissions(Scratch(), fs::perms::owner_read | fs::perms::owner_exec);
  const auto rows = ReadDeviceList(document.Get(), DeviceListCopy::kSaveInCurrentDirectory);
  // Permissions are restored before the check, so the scratch directory stays removable whatever
  // the result.
  fs::permissions(Scratch(), fs::perms::owner_all);
  EXPECT_TRUE(rows.empty());
}

TEST_F(DeviceListTest, NoDocumentClassGivesNoRows) {
  auto document = Parse(DeviceList(""));
  // Once the DOM class is revoked, reading yields nothing in either mode. The empty directory
  // shows that no copy was saved.
  ASSERT_EQ(platform::xml::RevokeDomClass(), S_OK);
  for (auto copy : {DeviceListCopy::kNone, DeviceListCopy::kSaveInCurrentDirectory}) {
    EXPECT_TRUE(ReadDeviceList(document.Get(), copy).empty());
  }
  EXPECT_TRUE(fs::is_empty(Scratch()));
}

// A node list that fails after handing out `limit` nodes.
class FailingNodeList final : public IXMLDOMNodeList {
 public:
  FailingNodeList(ComPtr<IXMLDOMNodeList> real, LONG limit)
      : real_(std::move(real)), limit_(limit) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    return platform::com::QueryInterfaceFrom(riid, object, {{&IID_IXMLDOMNodeList, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  // Frees itself when the last reference goes. The destructor is private, so only Release deletes
  // it.
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }
  HRESULT get_length(LONG* length) override { return real_->get_length(length); }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override { return real_->get_item(index, node); }
  HRESULT nextNode(IXMLDOMNode** node) override {
    // Only the call with index `limit` fails. With limit 2, the first two calls reach the real
    // list and the third returns E_FAIL with a null node.
    if (handedOut_++ == limit_) {
      *node = nullptr;
      return E_FAIL;
    }
    return real_->nextNode(node);
  }
  HRESULT reset() override { return real_->reset(); }

 private:
  ~FailingNodeList() override = default;
  ComPtr<IXMLDOMNodeList> real_;
  LONG limit_;
  LONG handedOut_ = 0;
  platform::com::RefCount refs_;
};

// A document whose node lists fail part-way; everything else is the real one.
class FailingListDocument final : public IXMLDOMDocument {
 public:
  FailingListDocument(ComPtr<IXMLDOMDocument> real, LONG limit)
      : real_(std::move(real)), limit_(limit) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    // Answers as both a document and a node, with this object.
    return platform::com::QueryInterfaceFrom(
        riid, object, {{&IID_IXMLDOMDocument, this}, {&IID_IXMLDOMNode, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }
  // Every node list selected from the document is wrapped, so the element walk fails part-way. The
  // elements it hands out are the real ones, so reading their children is unaffected.
  HRESULT selectNodes(const std::string& xpath, IXMLDOMNodeList** nodes) override {
    ComPtr<IXMLDOMNodeList> real;
    if (const HRESULT hr = real_->selectNodes(xpath, real.Put()); FAILED(hr))
      return hr;
    ComPtr<IXMLDOMNodeList> failing(new FailingNodeList(real, limit_));
    *nodes = failing.Detach();
    return S_OK;
  }
  HRESULT get_nodeName(std::string* name) override { return real_->get_nodeName(name); }
  HRESULT get_nodeType(DOMNodeType* type) override { return real_->get_nodeType(type); }
  HRESULT get_text(std::string* text) override { return real_->get_text(text); }
  HRESULT getAttribute(const std::string& name, std::string* value) override {
    return real_->getAttribute(name, value);
  }
  HRESULT selectSingleNode(const std::string& xpath, IXMLDOMNode** node) override {
    return real_->selectSingleNode(xpath, node);
  }
  HRESULT get_parentNode(IXMLDOMNode** parent) override { return real_->get_parentNode(parent); }
  HRESULT get_childNodes(IXMLDOMNodeList** children) override {
    return real_->get_childNodes(children);
  }
  HRESULT get_xml(std::string* xml) override { return real_->get_xml(xml); }
  HRESULT load(const std::string& path, BOOL* ok) override { return real_->load(path, ok); }
  HRESULT loadXML(const std::string& xml, BOOL* ok) override { return real_->loadXML(xml, ok); }
  HRESULT save(const std::string& path) override { return real_->save(path); }
  HRESULT get_documentElement(IXMLDOMNode** element) override {
    return real_->get_documentElement(element);
  }

 private:
  ~FailingListDocument() override = default;
  ComPtr<IXMLDOMDocument> real_;
  LONG limit_;
  platform::com::RefCount refs_;
};

// With limit 2 and three devices, the first two rows are read, and the failure at the third keeps
// them, even after a copy is saved first.
TEST_F(DeviceListTest, FailureWhileReadingKeepsTheRowsSoFar) {
  ComPtr<IXMLDOMDocument> document(
      new FailingListDocument(Parse(DeviceList(DeviceElement(kEdge))), 2));
  EXPECT_EQ(ReadDeviceList(document.Get(), DeviceListCopy::kSaveInCurrentDirectory),
            (std::vector<DeviceListRow>{kCore, kEdge}));
}

}  // namespace
}  // namespace framework
