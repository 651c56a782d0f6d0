// TreeNode: ordered children, a parent link and optional ownership of the children.
// Pattern nodes derive from it; each node remembers its slot in the parent so that
// stepping to the next sibling (done on every executed step) is constant time.
#pragma once

#include <cstddef>
#include <vector>

template <class T> class TreeNode {
public:
    using Children = std::vector<T*>;
    using iterator = typename Children::iterator;
    using const_iterator = typename Children::const_iterator;

    TreeNode() = default;
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode() {
        if (!releaseChildren_) return;
        for (T* child : children_)
            delete child;
    }

    void addChild(T* child) {
        child->setParent(static_cast<T*>(this));
        child->indexInParent_ = children_.size();
        children_.push_back(child);
    }
    void setReleaseChildren(bool release) { releaseChildren_ = release; }

    iterator childBegin() { return children_.begin(); }
    iterator childEnd() { return children_.end(); }
    const_iterator childBegin() const { return children_.begin(); }
    const_iterator childEnd() const { return children_.end(); }
    const Children& children() const { return children_; }
    std::size_t childSize() const { return children_.size(); }

    T* getParent() const { return parent_; }
    void setParent(T* parent) { parent_ = parent; }

    // The sibling after this node, or null when it is the last child or has no parent.
    T* nextSibling() const {
        if (parent_ == nullptr) return nullptr;
        const Children& siblings = parent_->children_;
        std::size_t index = indexInParent_;
        // A node whose parent was re-pointed without being added keeps a stale slot.
        if (index >= siblings.size() || siblings[index] != this) {
            index = 0;
            while (index < siblings.size() && siblings[index] != this)
                ++index;
            if (index == siblings.size()) return nullptr;
        }
        return index + 1 < siblings.size() ? siblings[index + 1] : nullptr;
    }

private:
    Children children_;
    T* parent_ = nullptr;
    std::size_t indexInParent_ = 0;
    bool releaseChildren_ = false;
};
