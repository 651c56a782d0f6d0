// XML property lists read into Value, on TinyXML.
#include "engine/io/PlistReader.h"

#include <tinyxml.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "engine/io/XmlDepth.h"

namespace e2d {
namespace {

// Deeper nesting than any real plist; bounds the recursion on hostile input.
constexpr int MAX_DEPTH = 128;
constexpr size_t UTF8_MAX_SEQUENCE = 4;

// TinyXML collapses runs of whitespace in text by default, which would change
// string values; the setting is process-wide, so it is switched off only for
// the duration of one parse.
class KeepWhiteSpace {
public:
    // The previous setting is remembered rather than assumed, so a program that already keeps
    // white space finds it unchanged afterwards.
    KeepWhiteSpace() : previous_(TiXmlBase::IsWhiteSpaceCondensed()) {
        TiXmlBase::SetCondenseWhiteSpace(false);
    }
    ~KeepWhiteSpace() { TiXmlBase::SetCondenseWhiteSpace(previous_); }
    KeepWhiteSpace(const KeepWhiteSpace&) = delete;
    KeepWhiteSpace& operator=(const KeepWhiteSpace&) = delete;

private:
    bool previous_;
};

// Walks the TinyXML tree recursively: readValue chooses by element name, and the containers call
// it again for their children with depth + 1. The first failure fills `error` and its false is
// handed straight up, so nothing is read after it.
class Reader {
public:
    std::string error;

    bool readValue(const TiXmlElement* element, Value& out, int depth) {
        // The top container has depth 0, so depth 128 is still read and 129 is refused.
        if (depth > MAX_DEPTH) return fail(element, "nesting too deep");
        const std::string name = element->ValueStr();
        if (name == "dict") return readDict(element, out, depth);
        if (name == "array") return readArray(element, out, depth);
        std::string text;
        // What remains is treated as a leaf, so its text is gathered once for all the kinds below.
        // An unknown element with a child element is therefore reported for the child, not for its
        // name.
        if (!readText(element, text)) return false;
        if (name == "string" || name == "date") {
            out = Value(std::move(text));
        } else if (name == "data") {
            // Base64 text is often wrapped and indented, so the white space goes; the rest stays
            // as text, undecoded.
            out = Value(stripWhiteSpace(text));
        } else if (name == "integer") {
            return readInteger(element, text, out);
        } else if (name == "real") {
            return readReal(element, text, out);
        } else if (name == "true" || name == "false") {
            if (!text.empty()) return fail(element, "<" + name + "> must be empty");
            out = Value(name == "true");
        } else {
            return fail(element, "unknown element <" + name + ">");
        }
        return true;
    }

private:
    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(const TiXmlNode* node, const std::string& reason) {
        error = reason + " at line " + std::to_string(node->Row());
        return false;
    }

    bool readDict(const TiXmlElement* element, Value& out, int depth) {
        ValueMap map;
        // Children are taken in pairs, key then value. The body moves `child` onto the value, so
        // the loop's own step lands on the next key.
        for (const TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            if (child->ValueStr() != "key") return fail(child, "expected <key> in <dict>");
            std::string key;
            if (!readText(child, key)) return false;
            const TiXmlElement* valueElement = child->NextSiblingElement();
            if (!valueElement) return fail(child, "key \"" + key + "\" has no value");
            Value value;
            if (!readValue(valueElement, value, depth + 1)) return false;
            // A repeated key replaces the earlier value, so the last one wins.
            map[key] = std::move(value);
            child = valueElement;
        }
        // The element iteration above steps over text nodes, so stray text needs this separate
        // pass. `out` is assigned only after it, when the whole dict has been accepted.
        if (!onlyElements(element)) return false;
        out = Value(std::move(map));
        return true;
    }

    bool readArray(const TiXmlElement* element, Value& out, int depth) {
        ValueVector vector;
        for (const TiXmlElement* child = element->FirstChildElement(); child;
             child = child->NextSiblingElement()) {
            Value value;
            if (!readValue(child, value, depth + 1)) return false;
            vector.push_back(std::move(value));
        }
        if (!onlyElements(element)) return false;
        out = Value(std::move(vector));
        return true;
    }

    // Containers hold elements; stray text between them means a broken file.
    bool onlyElements(const TiXmlElement* element) {
        // TinyXML drops text nodes made only of white space, so indentation is not mistaken for
        // stray text. Comments are passed over.
        for (const TiXmlNode* node = element->FirstChild(); node; node = node->NextSibling()) {
            if (node->ToText()) return fail(node, "text inside <" + element->ValueStr() + ">");
        }
        return true;
    }

    // The text of a leaf element; nested elements are an error.
    bool readText(const TiXmlElement* element, std::string& text) {
        text.clear();
        // A comment or CDATA section splits the text into several nodes, so the parts are joined:
        // "gold", a comment and "en" give "golden".
        for (const TiXmlNode* node = element->FirstChild(); node; node = node->NextSibling()) {
            if (const TiXmlText* part = node->ToText()) {
                text += part->ValueStr();
            } else if (node->ToElement()) {
                return fail(node, "element inside <" + element->ValueStr() + ">");
            }
        }
        return true;
    }

    static std::string stripWhiteSpace(const std::string& text) {
        std::string result;
        for (char c : text) {
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') result += c;
        }
        return result;
    }

    // Lets numbers be padded or put on their own line: " 42" followed by a newline has begin 1 and
    // end 2, hence length 2. Text of white space alone gives "", which both number readers refuse.
    static std::string trim(const std::string& text) {
        size_t begin = text.find_first_not_of(" \t\r\n");
        if (begin == std::string::npos) return "";
        size_t end = text.find_last_not_of(" \t\r\n");
        return text.substr(begin, end - begin + 1);
    }

    bool readInteger(const TiXmlElement* element, const std::string& text, Value& out) {
        const std::string number = trim(text);
        char* end = nullptr;
        long long parsed = std::strtoll(number.c_str(), &end, 10);
        // strtoll stops at the first character it cannot use, so "12px" leaves `end` on the 'p'
        // and is refused. An empty string leaves it on the terminator, so that case needs its own
        // test.
        if (number.empty() || *end != '\0') return fail(element, "bad integer \"" + number + "\"");
        // Out-of-range integers saturate; plists from tools never carry them.
        constexpr long long lo = std::numeric_limits<int>::min();
        constexpr long long hi = std::numeric_limits<int>::max();
        // Comparing as long long comes before the cast, which could not represent the value: with
        // a 32-bit int, 3000000000 becomes 2147483647. strtoll itself saturates beyond its own
        // range, so longer numbers end at the same limits.
        out = Value(static_cast<int>(parsed < lo ? lo : parsed > hi ? hi : parsed));
        return true;
    }

    bool readReal(const TiXmlElement* element, const std::string& text, Value& out) {
        const std::string number = trim(text);
        char* end = nullptr;
        double parsed = std::strtod(number.c_str(), &end);
        // strtod reads "nan" as a complete number, so the end check alone would let it through.
        if (number.empty() || *end != '\0' || std::isnan(parsed)) {
            return fail(element, "bad real \"" + number + "\"");
        }
        out = Value(parsed);
        return true;
    }
};

} // namespace

bool PlistReader::parse(const char* bytes, size_t size, Value& out, std::string& error) {
    out = Value();
    if (!bytes || size == 0) {
        error = "empty document";
        return false;
    }
    std::string text(bytes, size);
    if (text.find('\0') != std::string::npos) {
        error = "NUL byte in document";
        return false;
    }
    // The <plist> wrapper adds a level above the values' own nesting.
    if (XmlDepth::measure(text.data(), text.size(), MAX_DEPTH + 1) > MAX_DEPTH + 1) {
        error = "nesting too deep";
        return false;
    }
    // TinyXML takes a UTF-8 lead byte's length on trust, so a sequence cut
    // short by the end of the text steps over the terminator; trailing NULs as
    // long as the longest sequence keep it inside the buffer.
    text.append(UTF8_MAX_SEQUENCE, '\0');
    KeepWhiteSpace keep;
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) {
        error = std::string(document.ErrorDesc()) + " at line " + std::to_string(document.ErrorRow());
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root) {
        error = "no root element";
        return false;
    }
    // The <plist> wrapper is usual but a bare <dict> or <array> is accepted too.
    const TiXmlElement* top = root;
    if (root->ValueStr() == "plist") {
        top = root->FirstChildElement();
        if (!top) {
            error = "<plist> is empty";
            return false;
        }
        if (top->NextSiblingElement()) {
            error = "<plist> holds more than one value";
            return false;
        }
    }
    if (top->ValueStr() != "dict" && top->ValueStr() != "array") {
        error = "top level is <" + top->ValueStr() + ">, not <dict> or <array>";
        return false;
    }
    Reader reader;
    if (!reader.readValue(top, out, 0)) {
        error = reader.error;
        out = Value();
        return false;
    }
    return true;
}

} // namespace e2d
