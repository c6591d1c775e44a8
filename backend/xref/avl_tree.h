// A height-balanced binary search tree over records that the caller makes and
// hands over, ordered by comparison functions that the caller installs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "backend/xref/container_error.h"

namespace qiv::xref {

/// `Key` is what a search names: only the installed comparisons look into it,
/// and the record itself carries whatever the key designates. Records belong to
/// the tree once inserted. Not copyable.
template <class Record, class Key>
class avlTree {
 public:
  /// 0 when `key` designates `record`, negative when the key sorts before it,
  /// positive after it.
  using KeyCompare = std::function<int(const Key& key, const Record& record)>;
  /// The same convention between a stored record and a range bound; must order
  /// records as KeyCompare does (the range walk relies on the tree's order).
  using DataCompare = std::function<int(const Record& record, const Key& bound)>;
  using Visit = std::function<void(Record& record)>;

  static constexpr int kNullRecord = 3;
  static constexpr int kNoMemory = 1;
  static constexpr int kDuplicateKey = 15;

  explicit avlTree(KeyCompare keyCompare, Visit visit = {})
      : keyCompare_(std::move(keyCompare)), visit_(std::move(visit)) {}
  ~avlTree() { destroy(); }
  avlTree(const avlTree&) = delete;
  avlTree& operator=(const avlTree&) = delete;

  void setKeyCompare(KeyCompare compare) { keyCompare_ = std::move(compare); }
  void setDataCompare(DataCompare compare) { dataCompare_ = std::move(compare); }
  void setVisit(Visit visit) { visit_ = std::move(visit); }
  void setRangeVisit(Visit visit) { rangeVisit_ = std::move(visit); }

  /// Adds `record` under `key`. Returns 1 when it was added, 0 when not: a null
  /// record (error 3), no memory for the node (error 1) or a key equal to a
  /// stored record (error 15). On 0 the tree is unchanged and the record is
  /// released.
  int insert(std::unique_ptr<Record> record, const Key& key) {
    if (!record) {
      raise(kNullRecord, "avlTree - insert called with nullpointer");
      return 0;
    }
    bool grew = false;
    return insertAt(root_, record, key, grew);
  }

  /// The stored record that the key designates, or null.
  Record* find(const Key& key) const {
    const Node* node = root_.get();
    while (node != nullptr) {
      const int c = keyCompare_(key, *node->record);
      if (c == 0) return node->record.get();
      node = c < 0 ? node->left.get() : node->right.get();
    }
    return nullptr;
  }

  /// Calls the installed `visit` on every record in ascending order.
  void forEach() { forEach(visit_); }
  void forEach(const Visit& visit) {
    if (visit) walk(root_.get(), visit);
  }
  /// The same with any function object taking a `Record&`, called directly.
  template <class F>
  void visitInOrder(F&& visit) {
    walk(root_.get(), visit);
  }

  /// Calls the installed `rangeVisit`, in ascending order, on every record r
  /// with dataCompare(r, low) >= 0 and dataCompare(r, high) <= 0. The bounds
  /// need not designate stored records; when low sorts after high nothing is
  /// visited. Subtrees wholly outside the range are not entered.
  void forEachInRange(const Key& low, const Key& high) { forEachInRange(low, high, rangeVisit_); }
  void forEachInRange(const Key& low, const Key& high, const Visit& visit) {
    if (visit && dataCompare_) walkRange(root_.get(), low, high, visit);
  }

  /// Releases every node and every record; the tree is empty afterwards.
  void destroy() { destroyAt(root_); }

  bool empty() const { return root_ == nullptr; }
  /// The number of levels: 0 for an empty tree.
  int height() const { return heightOf(root_.get()); }
  /// The record at the root, or null.
  const Record* rootRecord() const { return root_ ? root_->record.get() : nullptr; }
  /// True when every node's stored balance matches the heights of its two
  /// subtrees and those differ by at most one level.
  bool balanced() const {
    bool ok = true;
    checkBalance(root_.get(), ok);
    return ok;
  }

  /// Installs the handler of the class (null: the default); returns the old one.
  static ContainerErrorHandler setErrorHandler(ContainerErrorHandler handler) {
    return setContainerErrorHandler(ContainerClass::avlTree, handler);
  }

 private:
  // balance: 0 both subtrees equally high, 1 the left one higher, 2 the right.
  struct Node {
    std::unique_ptr<Node> left;
    std::unique_ptr<Node> right;
    std::int16_t balance = 0;
    std::unique_ptr<Record> record;
  };
  using Link = std::unique_ptr<Node>;

  static void raise(int code, std::string_view message) {
    raiseContainerError(ContainerClass::avlTree, code, message);
  }

  // Balances change only on the way back up, after the node is linked in, so
  // an error raised on the way down (whatever the handler does) leaves the tree
  // as it was. `grew` tells the caller whether the subtree below got higher.
  int insertAt(Link& link, std::unique_ptr<Record>& record, const Key& key, bool& grew) {
    if (!link) {
      Link node;
      try {
        node = std::make_unique<Node>();
      } catch (const std::bad_alloc&) {
        grew = false;
        raise(kNoMemory, "avlTree - not enough memory");
        return 0;
      }
      node->record = std::move(record);
      link = std::move(node);
      grew = true;
      return 1;
    }
    const int c = keyCompare_(key, *link->record);
    if (c == 0) {
      grew = false;
      raise(kDuplicateKey, "avlTree - Duplicate key during insert");
      return 0;
    }
    if (c < 0) {
      const int result = insertAt(link->left, record, key, grew);
      if (grew) {
        switch (link->balance) {
          case 0:
            link->balance = 1;
            break;
          case 2:
            link->balance = 0;
            grew = false;
            break;
          default:
            rebalanceLeft(link);
            grew = false;
            break;
        }
      }
      return result;
    }
    const int result = insertAt(link->right, record, key, grew);
    if (grew) {
      switch (link->balance) {
        case 0:
          link->balance = 2;
          break;
        case 1:
          link->balance = 0;
          grew = false;
          break;
        default:
          rebalanceRight(link);
          grew = false;
          break;
      }
    }
    return result;
  }

  // The left child takes the node's place; its right subtree moves across.
  static void rotateRight(Link& link) {
    if (!link || !link->left) return;
    Link child = std::move(link->left);
    link->left = std::move(child->right);
    child->right = std::move(link);
    link = std::move(child);
  }

  static void rotateLeft(Link& link) {
    if (!link || !link->right) return;
    Link child = std::move(link->right);
    link->right = std::move(child->left);
    child->left = std::move(link);
    link = std::move(child);
  }

  // The node's left subtree is two levels higher than its right one.
  static void rebalanceLeft(Link& link) {
    Node& n = *link;
    Node& k = *n.left;
    if (k.balance == 1) {
      n.balance = 0;
      k.balance = 0;
      rotateRight(link);
    } else if (k.balance == 2) {
      Node& g = *k.right;
      switch (g.balance) {
        case 0:
          n.balance = 0;
          k.balance = 0;
          break;
        case 2:
          n.balance = 0;
          k.balance = 1;
          break;
        default:
          n.balance = 2;
          k.balance = 0;
          break;
      }
      g.balance = 0;
      rotateLeft(n.left);
      rotateRight(link);
    }
  }

  static void rebalanceRight(Link& link) {
    Node& n = *link;
    Node& k = *n.right;
    if (k.balance == 2) {
      n.balance = 0;
      k.balance = 0;
      rotateLeft(link);
    } else if (k.balance == 1) {
      Node& g = *k.left;
      switch (g.balance) {
        case 0:
          n.balance = 0;
          k.balance = 0;
          break;
        case 1:
          n.balance = 0;
          k.balance = 2;
          break;
        default:
          n.balance = 1;
          k.balance = 0;
          break;
      }
      g.balance = 0;
      rotateRight(n.right);
      rotateLeft(link);
    }
  }

  template <class F>
  static void walk(Node* node, F& visit) {
    if (node == nullptr) return;
    walk(node->left.get(), visit);
    visit(*node->record);
    walk(node->right.get(), visit);
  }

  // In order, as a walk over the whole tree would visit them: a node below
  // the low bound has nothing in range on its left, a node above the high
  // bound nothing on its right.
  void walkRange(Node* node, const Key& low, const Key& high, const Visit& visit) const {
    if (node == nullptr) return;
    if (dataCompare_(*node->record, low) < 0) {
      walkRange(node->right.get(), low, high, visit);
      return;
    }
    walkRange(node->left.get(), low, high, visit);
    if (dataCompare_(*node->record, high) > 0) return;
    visit(*node->record);
    walkRange(node->right.get(), low, high, visit);
  }

  // Post-order: both subtrees, then the record, then the node.
  static void destroyAt(Link& link) {
    if (!link) return;
    destroyAt(link->left);
    destroyAt(link->right);
    link->record.reset();
    link.reset();
  }

  static int heightOf(const Node* node) {
    if (node == nullptr) return 0;
    const int l = heightOf(node->left.get());
    const int r = heightOf(node->right.get());
    return 1 + (l > r ? l : r);
  }

  static int checkBalance(const Node* node, bool& ok) {
    if (node == nullptr) return 0;
    const int l = checkBalance(node->left.get(), ok);
    const int r = checkBalance(node->right.get(), ok);
    const int expected = l == r ? 0 : l == r + 1 ? 1 : r == l + 1 ? 2 : -1;
    if (expected != node->balance) ok = false;
    return 1 + (l > r ? l : r);
  }

  Link root_;
  KeyCompare keyCompare_;
  DataCompare dataCompare_;
  Visit visit_;
  Visit rangeVisit_;
};

}  // namespace qiv::xref
