#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <utility>

#include "platform/base/unique_fd.h"
#include "platform/xml/dom.h"
#include "platform/xml/node.h"
#include "platform/xml/node_operations.h"
#include "platform/xml/owner_only_file.h"

namespace platform::xml {
namespace {

using detail::NodeRef;
using detail::SharedTree;

// Parsed as a fragment so that text beside the top element is kept and can be
// refused below (a document parse would drop it silently).
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;

// A document has exactly one top element and no text beside it.
bool IsWellFormedDocument(const pugi::xml_document& tree) {
  int elements = 0;
  for (const pugi::xml_node child : tree.children()) {
    if (child.type() == pugi::node_element)
      ++elements;
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
      return false;
  }
  return elements == 1;
}

// The whole of a regular file. pugixml's own file loading sizes its buffer
// from the file position at the end, which a directory reports as huge.
bool ReadRegularFile(const std::string& path, std::string& content) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid())
    return false;
  struct stat info {};
  bool ok = ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode);
  char chunk[65536];
  while (ok) {
    const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return ok;
}

class Document final : public detail::NodeMethods<IXMLDOMDocument> {
 public:
  Document() : tree_(std::make_shared<pugi::xml_document>()) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    return com::QueryInterfaceFrom(riid, object,
                                   {{&IID_IXMLDOMDocument, this}, {&IID_IXMLDOMNode, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }

  HRESULT load(const std::string& path, BOOL* ok) override {
    std::string content;
    const bool read = ReadRegularFile(path, content);
    return Parse(ok, [&](pugi::xml_document& tree) {
      return read &&
             tree.load_buffer(content.data(), content.size(), kParseOptions, pugi::encoding_auto);
    });
  }

  HRESULT loadXML(const std::string& xml, BOOL* ok) override {
    return Parse(ok, [&](pugi::xml_document& tree) {
      return tree.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
    });
  }

  HRESULT save(const std::string& path) override {
    if (path.empty())
      return E_INVALIDARG;
    std::ostringstream out;
    tree_->save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    const LONG error = detail::ReplaceFileOwnerOnly(path, out.str());
    return error == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(error);
  }

  HRESULT get_documentElement(IXMLDOMNode** element) override {
    if (!element)
      return E_POINTER;
    *element = nullptr;
    const pugi::xml_node top = tree_->document_element();
    if (!top)
      return S_FALSE;
    return detail::MakeNode({tree_, pugi::xpath_node(top)}, element);
  }

 protected:
  NodeRef Ref() const override { return {tree_, pugi::xpath_node(*tree_)}; }

 private:
  ~Document() override = default;

  // Parses into a fresh tree, so that nodes taken from the old one keep
  // showing it; a failure leaves the document empty.
  template <class ParseFn>
  HRESULT Parse(BOOL* ok, ParseFn parse) {
    if (!ok)
      return E_POINTER;
    auto tree = std::make_shared<pugi::xml_document>();
    const bool parsed = parse(*tree) && IsWellFormedDocument(*tree);
    tree_ = parsed ? std::move(tree) : std::make_shared<pugi::xml_document>();
    *ok = parsed ? TRUE : FALSE;
    return parsed ? S_OK : S_FALSE;
  }

  SharedTree tree_;
  com::RefCount refs_;
};

}  // namespace

HRESULT CreateDocument(IXMLDOMDocument** document) {
  if (!document)
    return E_POINTER;
  // Owned by its reference count from here on.
  com::ComPtr<IXMLDOMDocument> created(new Document());
  *document = created.Detach();
  return S_OK;
}

}  // namespace platform::xml
