// BulletMLParserTinyXML: builds a pattern document from XML read with TinyXML, either
// from a file or from text held in memory by the caller.
#pragma once

#include <string>

#include "bulletml/BulletMLParser.h"

class TiXmlNode;

class BulletMLParserTinyXML : public BulletMLParser {
public:
    // Deepest element nesting accepted; TinyXML descends recursively, so a hostile
    // document could otherwise exhaust the stack. Real patterns stay far below.
    static constexpr int kMaxElementDepth = 256;

    // Reads the file when built; the file name is also the document's name.
    explicit BulletMLParserTinyXML(const std::string& fileName);
    // Parses text, which must stay alive until build() returns. The name stays empty.
    explicit BulletMLParserTinyXML(const char* text);
    ~BulletMLParserTinyXML() override;

    void parse() override;

private:
    void parseText(const char* text);
    void translateNode(TiXmlNode* xmlNode);

    std::string xmlFile_;
    BulletMLNode* curNode_ = nullptr;
    const char* text_ = nullptr;
};
