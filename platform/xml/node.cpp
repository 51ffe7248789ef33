/*
 * Node and node-list COM objects handed out by MakeNode and MakeNodeList. Each one holds the
 * shared tree together with its node or nodes, so the parsed tree lives as long as any object
 * taken from it. Node answers every IXMLDOMNode method through NodeMethods, using the NodeRef it
 * stored. NodeList keeps a fixed vector with a cursor for nextNode. Destructors are private, so
 * only Release deletes, when the count reaches zero.
 */
#include "platform/xml/node.h"

#include <utility>

#include "platform/xml/node_operations.h"

namespace platform::xml::detail {
namespace {

class Node final : public NodeMethods<IXMLDOMNode> {
 public:
  explicit Node(NodeRef ref) : ref_(std::move(ref)) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    return com::QueryInterfaceFrom(riid, object, {{&IID_IXMLDOMNode, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }

 protected:
  // A copy of the reference fixed at construction, so the node never changes to follow a reload.
  NodeRef Ref() const override { return ref_; }

 private:
  ~Node() override = default;

  NodeRef ref_;
  com::RefCount refs_;
};

class NodeList final : public IXMLDOMNodeList {
 public:
  NodeList(SharedTree tree, std::vector<pugi::xpath_node> nodes)
      : tree_(std::move(tree)), nodes_(std::move(nodes)) {}

  HRESULT QueryInterface(REFIID riid, void** object) override {
    return com::QueryInterfaceFrom(riid, object, {{&IID_IXMLDOMNodeList, this}});
  }
  ULONG AddRef() override { return refs_.Add(); }
  ULONG Release() override {
    const ULONG left = refs_.Drop();
    if (left == 0)
      delete this;
    return left;
  }

  HRESULT get_length(LONG* length) override {
    if (!length)
      return E_POINTER;
    *length = static_cast<LONG>(nodes_.size());
    return S_OK;
  }
  HRESULT get_item(LONG index, IXMLDOMNode** node) override {
    if (!node)
      return E_POINTER;
    *node = nullptr;
    // The negative check comes first because -1 cast to size_t would be a huge index.
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size())
      return S_FALSE;
    // Each call makes a new node object, so two calls for one index give two objects.
    return MakeNode({tree_, nodes_[static_cast<std::size_t>(index)]}, node);
  }
  HRESULT nextNode(IXMLDOMNode** node) override {
    if (!node)
      return E_POINTER;
    *node = nullptr;
    if (cursor_ >= nodes_.size())
      return S_FALSE;
    // The cursor moves only when a node is handed out; past the end it stays put until reset sets
    // it back to 0.
    return MakeNode({tree_, nodes_[cursor_++]}, node);
  }
  HRESULT reset() override {
    cursor_ = 0;
    return S_OK;
  }

 private:
  ~NodeList() override = default;

  SharedTree tree_;
  // Fixed when the list is made.
  std::vector<pugi::xpath_node> nodes_;
  std::size_t cursor_ = 0;
  com::RefCount refs_;
};

}  // namespace

HRESULT MakeNode(NodeRef ref, IXMLDOMNode** node) {
  if (!node)
    return E_POINTER;
  // Owned by its reference count from here on.
  com::ComPtr<IXMLDOMNode> created(new Node(std::move(ref)));
  *node = created.Detach();
  return S_OK;
}

HRESULT MakeNodeList(SharedTree tree, std::vector<pugi::xpath_node> nodes, IXMLDOMNodeList** list) {
  if (!list)
    return E_POINTER;
  // Owned by its reference count from here on.
  com::ComPtr<IXMLDOMNodeList> created(new NodeList(std::move(tree), std::move(nodes)));
  *list = created.Detach();
  return S_OK;
}

}  // namespace platform::xml::detail
