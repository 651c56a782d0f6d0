// BulletMLParserTinyXML: TinyXML DOM -> pattern tree.
#include "bulletml/BulletMLParserTinyXML.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <tinyxml.h>

namespace {

const char* skipPast(const char* p, const char* terminator) {
    const char* found = std::strstr(p, terminator);
    return found ? found + std::strlen(terminator) : p + std::strlen(p);
}

// End of a start or end tag, honouring quoted attribute values.
const char* tagEnd(const char* p) {
    char quote = 0;
    for (; *p != '\0'; ++p) {
        if (quote != 0) {
            if (*p == quote) quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            return p;
        }
    }
    return p;
}

// The element nesting depth of the text, found without recursion. It only needs to be
// exact for well-formed XML; for anything else TinyXML reports the error itself.
int elementDepth(const char* p) {
    int depth = 0;
    int deepest = 0;
    while ((p = std::strchr(p, '<')) != nullptr) {
        if (std::strncmp(p, "<!--", 4) == 0) {
            p = skipPast(p + 4, "-->");
        } else if (std::strncmp(p, "<![CDATA[", 9) == 0) {
            p = skipPast(p + 9, "]]>");
        } else if (p[1] == '?' || p[1] == '!') {
            p = skipPast(p + 2, ">");
        } else if (p[1] == '/') {
            --depth;
            p = skipPast(p + 2, ">");
        } else {
            const char* end = tagEnd(p + 1);
            bool selfClosing = *end == '>' && end[-1] == '/';
            // An empty-element tag is one level deeper too, it just closes at once.
            if (depth + 1 > deepest) deepest = depth + 1;
            if (!selfClosing) ++depth;
            p = *end ? end + 1 : end;
        }
    }
    return deepest;
}

BulletMLParser::Attributes attributesOf(const TiXmlElement* element) {
    BulletMLParser::Attributes attributes;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute;
         attribute = attribute->Next())
        attributes.emplace_back(attribute->Name(), attribute->Value());
    return attributes;
}

} // namespace

BulletMLParserTinyXML::BulletMLParserTinyXML(const std::string& fileName) : xmlFile_(fileName) {
    setName(fileName);
}

BulletMLParserTinyXML::BulletMLParserTinyXML(const char* text) : text_(text) {}

BulletMLParserTinyXML::~BulletMLParserTinyXML() = default;

void BulletMLParserTinyXML::parse() {
    if (text_ != nullptr) {
        parseText(text_);
        return;
    }
    std::ifstream in(xmlFile_, std::ios::binary);
    if (!in) throw BulletMLError(getName() + ": Failed to open file");
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    parseText(contents.c_str());
}

void BulletMLParserTinyXML::parseText(const char* text) {
    if (elementDepth(text) > kMaxElementDepth)
        throw BulletMLError(getName() + ": Elements nested too deeply");
    // TinyXML's UTF-8 mode trusts a lead byte and copies the whole sequence even when the
    // text ends inside it, reading past the buffer. Pattern markup is ASCII, so the
    // byte-wise legacy mode reads the same documents safely; a UTF-8 byte-order mark,
    // which that mode would reject, is dropped first.
    static constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
    if (std::strncmp(text, kUtf8Bom, 3) == 0) text += 3;
    TiXmlDocument doc;
    doc.Parse(text, nullptr, TIXML_ENCODING_LEGACY);
    if (doc.Error()) throw BulletMLError(getName() + ": " + doc.ErrorDesc());

    for (TiXmlNode* node = doc.FirstChild(); node != nullptr; node = node->NextSibling()) {
        if (node->Type() == TiXmlNode::TINYXML_ELEMENT) {
            curNode_ = nullptr;
            translateNode(node);
            return;
        }
    }
    throw BulletMLError("<bulletml> doesn't come.");
}

void BulletMLParserTinyXML::translateNode(TiXmlNode* xmlNode) {
    const TiXmlElement* element = xmlNode->ToElement();
    BulletMLNode* node = addElement(curNode_, element->ValueStr(), attributesOf(element));
    BulletMLNode* enclosing = curNode_;
    curNode_ = node;

    for (TiXmlNode* child = xmlNode->FirstChild(); child != nullptr; child = child->NextSibling()) {
        int type = child->Type();
        if (type == TiXmlNode::TINYXML_TEXT) {
            // The first text is the element's number; anything after it is not read.
            node->setValue(child->ValueStr());
            break;
        }
        if (type == TiXmlNode::TINYXML_ELEMENT) translateNode(child);
        // Comments, declarations and unknown markup carry nothing for a pattern.
    }
    curNode_ = enclosing;
}
