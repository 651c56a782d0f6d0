// BulletMLNode: element kinds and child queries of the pattern tree.
#include "bulletml/BulletMLNode.h"

#include <array>

#include "bulletml/Calc.h"

namespace {

// Indexed by Name, so the order must match the enum exactly. A kind added to the enum but not here
// leaves a null entry, which the string comparison in nameFromString must not meet.
constexpr std::array<const char*, BulletMLNode::nameSize> kNames = {
    "bullet", "action",    "fire",      "changeDirection", "changeSpeed", "accel",      "wait",
    "repeat", "bulletRef", "actionRef", "fireRef",         "vanish",      "horizontal", "vertical",
    "term",   "times",     "direction", "speed",           "param",       "bulletml"};

// Indexed by Type, in enum order, under the same rule as kNames.
constexpr std::array<const char*, BulletMLNode::typeSize> kTypes = {"none", "aim", "absolute", "relative",
                                                                    "sequence"};

} // namespace

bool BulletMLNode::nameFromString(const std::string& text, Name& out) {
    for (int i = 0; i < nameSize; ++i) {
        if (text == kNames[i]) {
            out = static_cast<Name>(i);
            return true;
        }
    }
    return false;
}

const char* BulletMLNode::nameToString(Name name) {
    // The range check also covers nameSize, which is a count and has no text.
    return (name >= 0 && name < nameSize) ? kNames[name] : "?";
}

bool BulletMLNode::typeFromString(const std::string& text, Type& out) {
    // "none" is the absence of the attribute, not a value a document may write.
    for (int i = aim; i < typeSize; ++i) {
        if (text == kTypes[i]) {
            out = static_cast<Type>(i);
            return true;
        }
    }
    return false;
}

BulletMLNode::BulletMLNode(Name name) : name_(name) {
    setReleaseChildren(true);
}

BulletMLNode::~BulletMLNode() = default;

BulletMLNode* BulletMLNode::getChild(Name name) const {
    // Looks at direct children only and returns the first match; nullptr when there is none.
    for (BulletMLNode* child : children())
        if (child->getName() == name) return child;
    return nullptr;
}

void BulletMLNode::getAllChildrenVec(Name name, std::vector<BulletMLNode*>& out) const {
    // Appends to `out` without clearing it, so earlier contents stay in front.
    for (BulletMLNode* child : children())
        if (child->getName() == name) out.push_back(child);
}

bool BulletMLNode::findNode(Name name) const {
    // The node itself counts as a match; after that the whole subtree is searched depth first,
    // unlike getChild.
    if (name_ == name) return true;
    for (BulletMLNode* child : children())
        if (child->findNode(name)) return true;
    return false;
}

void BulletMLNode::setValue(const std::string& text) {
    // The text is parsed once here and the resulting expression replaces any earlier one;
    // getValue() then only evaluates it.
    value_ = calc(text.c_str());
}
