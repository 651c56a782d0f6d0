// BulletMLParser: tree building, label resolution and definition lookup.
#include "bulletml/BulletMLParser.h"

#include <map>

namespace {

// Label text -> slot, per label kind. Shared by every parser and only alive during a
// build, which is why documents are built one at a time.
struct LabelTable {
    std::map<std::string, int> slots;
    int nextIndex = 0;

    int slotFor(const std::string& label) {
        // A known label keeps its slot and only a new one uses up an index: "a", "b", "a" give 0,
        // 1, 0.
        auto [it, inserted] = slots.try_emplace(label, nextIndex);
        if (inserted) ++nextIndex;
        return it->second;
    }
    void clear() {
        slots.clear();
        nextIndex = 0;
    }
};

// One table per kind, so a bullet and an action may share a label. A reference uses the table of
// the kind it refers to, which is how both arrive at the same slot.
LabelTable gBulletLabels;
LabelTable gActionLabels;
LabelTable gFireLabels;

void clearLabelTables() {
    gBulletLabels.clear();
    gActionLabels.clear();
    gFireLabels.clear();
}

// Empties the tables when a build ends, also when it ends by throwing, so that a
// broken document cannot shift the slots of the next one.
struct LabelTableScope {
    LabelTableScope() { clearLabelTables(); }
    ~LabelTableScope() { clearLabelTables(); }
};

BulletMLNode* lookUp(const std::vector<BulletMLNode*>& table, int id, const char* message) {
    // The negative test comes before the cast, which would turn -1, the refID of an unlabelled
    // node, into a huge index. A null entry is a label that was referenced but never defined.
    if (id < 0 || static_cast<std::size_t>(id) >= table.size() || table[id] == nullptr)
        throw BulletMLError(message);
    return table[id];
}

void store(std::vector<BulletMLNode*>& table, int id, BulletMLNode* node) {
    // Slots are also handed out to references, so ids can arrive with gaps. If slot 0 was taken by
    // a reference and slot 1 is defined first, the table grows to two entries with entry 0 null.
    if (table.size() <= static_cast<std::size_t>(id)) table.resize(id + 1, nullptr);
    // When a label is defined twice the later node wins the lookup; the earlier one remains in the
    // tree.
    table[id] = node;
}

} // namespace

BulletMLParser::BulletMLParser() = default;

BulletMLParser::~BulletMLParser() = default;

void BulletMLParser::build() {
    LabelTableScope scope;
    parse();
}

BulletMLNode* BulletMLParser::getBulletRef(int id) const {
    // Undefined references are not detected by build(); they throw here, when the id is looked up.
    return lookUp(bulletMap_, id, "bulletRef key doesn't exist.");
}

BulletMLNode* BulletMLParser::getActionRef(int id) const {
    return lookUp(actionMap_, id, "actionRef key doesn't exist.");
}

BulletMLNode* BulletMLParser::getFireRef(int id) const {
    return lookUp(fireMap_, id, "fireRef key doesn't exist.");
}

BulletMLNode* BulletMLParser::addElement(BulletMLNode* parent, const std::string& elementName,
                                         const Attributes& attributes) {
    BulletMLNode::Name name;
    if (!BulletMLNode::nameFromString(elementName, name))
        throw BulletMLError("BulletML parser: unknown tag " + elementName + ".");
    if (parent == nullptr) {
        BulletMLError::doAssert(name == BulletMLNode::bulletml, "<bulletml> doesn't come.");
        // The root owns the tree, while the lookup tables and topActions_ hold plain pointers into
        // it.
        root_ = std::make_unique<BulletMLNode>(name);
        applyRootAttributes(attributes);
        return root_.get();
    }
    // Attached before its attributes are read so that a throwing attribute leaves no
    // node (or table entry) that nothing owns.
    auto* node = new BulletMLNode(name);
    parent->addChild(node);
    for (const auto& [key, value] : attributes)
        applyAttribute(node, key, value);
    return node;
}

void BulletMLParser::applyRootAttributes(const Attributes& attributes) {
    for (const auto& attribute : attributes)
        if (attribute.second == "horizontal") horizontal_ = true;
}

void BulletMLParser::applyAttribute(BulletMLNode* node, const std::string& key, const std::string& value) {
    // Keys other than the three handled here are ignored, whereas a bad value for "type" throws.
    if (key == "type") {
        BulletMLNode::Type type;
        if (!BulletMLNode::typeFromString(value, type))
            throw BulletMLError("BulletML parser: unknown type " + value + ".");
        node->setType(type);
    } else if (key == "texture") {
        node->setTexture(value);
    } else if (key == "label") {
        applyLabel(node, value);
    }
}

void BulletMLParser::applyLabel(BulletMLNode* node, const std::string& label) {
    switch (node->getName()) {
    case BulletMLNode::bullet:
        node->setRefID(gBulletLabels.slotFor(label));
        store(bulletMap_, node->getRefID(), node);
        break;
    case BulletMLNode::action:
        node->setRefID(gActionLabels.slotFor(label));
        store(actionMap_, node->getRefID(), node);
        // A prefix test, case-sensitive: "top", "top1" and "topmost" qualify, "to" and "Top" do
        // not. Each match is added, so two actions with the same label both start even though the
        // table keeps one.
        if (label.size() > 2 && label.compare(0, 3, "top") == 0) topActions_.push_back(node);
        break;
    case BulletMLNode::fire:
        node->setRefID(gFireLabels.slotFor(label));
        store(fireMap_, node->getRefID(), node);
        break;
    case BulletMLNode::bulletRef:
        // A reference only takes the slot and stores no node, so it may come before its definition
        // in the document.
        node->setRefID(gBulletLabels.slotFor(label));
        break;
    case BulletMLNode::actionRef:
        node->setRefID(gActionLabels.slotFor(label));
        break;
    case BulletMLNode::fireRef:
        node->setRefID(gFireLabels.slotFor(label));
        break;
    default:
        throw BulletMLError("he can't have attribute \"label\".");
    }
}
