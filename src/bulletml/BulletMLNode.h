// BulletMLNode: one element of a parsed pattern document, with its kind, "type",
// label slot, texture and parsed number text. The tree is immutable once built, apart
// from runners detaching their start nodes from their parents.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "bulletml/AbstractNumber.h"
#include "bulletml/TreeNode.h"

class BulletMLNode : public TreeNode<BulletMLNode> {
public:
    enum Name {
        bullet = 0,
        action,
        fire,
        changeDirection,
        changeSpeed,
        accel,
        wait,
        repeat,
        bulletRef,
        actionRef,
        fireRef,
        vanish,
        horizontal,
        vertical,
        term,
        times,
        direction,
        speed,
        param,
        bulletml,
        nameSize
    };
    enum Type { none = 0, aim, absolute, relative, sequence, typeSize };

    // Element-name lookup; false when the text names no kind (names are case-sensitive).
    static bool nameFromString(const std::string& text, Name& out);
    static const char* nameToString(Name name);
    // "type" attribute lookup; false for any value other than the four known ones.
    static bool typeFromString(const std::string& text, Type& out);

    explicit BulletMLNode(Name name);
    ~BulletMLNode() override;

    Name getName() const { return name_; }
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    int getRefID() const { return refID_; }
    void setRefID(int id) { refID_ = id; }
    const std::string& getTexture() const { return texture_; }
    void setTexture(const std::string& texture) { texture_ = texture; }

    BulletMLNode* getChild(Name name) const;
    void getAllChildrenVec(Name name, std::vector<BulletMLNode*>& out) const;
    bool findNode(Name name) const;
    BulletMLNode* next() const { return nextSibling(); }

    // Evaluates the number text in the current expression context; an element whose
    // text was missing or did not parse reads as 0.
    double getValue() const { return value_ ? value_->value() : 0.0; }
    bool hasValue() const { return value_ != nullptr; }
    void setValue(const std::string& text);

    virtual void dump() {}

private:
    Name name_;
    Type type_ = none;
    int refID_ = -1;
    std::string texture_;
    std::unique_ptr<AbstractNumber<double>> value_;
};
