// BulletMLParser: a built pattern document. It owns the node tree, the tables that
// resolve labels to definitions, the list of top actions and the orientation flag.
// Concrete parsers read some XML source and feed the tree through the protected
// builders; build() runs them and resolves the labels.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bulletml/BulletMLError.h"
#include "bulletml/BulletMLNode.h"

class BulletMLParser {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;

    BulletMLParser();
    BulletMLParser(const BulletMLParser&) = delete;
    BulletMLParser& operator=(const BulletMLParser&) = delete;
    virtual ~BulletMLParser();

    // Parses the document and resolves its labels; throws BulletMLError when the
    // document is malformed (the partial tree stays with the parser).
    void build();
    virtual void parse() = 0;

    BulletMLNode* getBulletRef(int id) const;
    BulletMLNode* getActionRef(int id) const;
    BulletMLNode* getFireRef(int id) const;

    const std::vector<BulletMLNode*>& getTopActions() const { return topActions_; }
    bool isHorizontal() const { return horizontal_; }
    const std::string& getName() const { return name_; }
    BulletMLNode* getRoot() const { return root_.get(); }

protected:
    void setName(const std::string& name) { name_ = name; }

    // Creates the node for an element named elementName under parent (null for the
    // document's first element, which must be the bulletml root) and applies its
    // attributes. Throws on an unknown tag, a non-root first element, an unknown
    // "type" or a label on an element that cannot carry one.
    BulletMLNode* addElement(BulletMLNode* parent, const std::string& elementName,
                             const Attributes& attributes);

private:
    void applyRootAttributes(const Attributes& attributes);
    void applyAttribute(BulletMLNode* node, const std::string& key, const std::string& value);
    void applyLabel(BulletMLNode* node, const std::string& label);

    std::unique_ptr<BulletMLNode> root_;
    std::vector<BulletMLNode*> topActions_;
    std::vector<BulletMLNode*> bulletMap_;
    std::vector<BulletMLNode*> actionMap_;
    std::vector<BulletMLNode*> fireMap_;
    bool horizontal_ = false;
    std::string name_;
};
