// Building documents: the node tree, label resolution, top actions, the orientation
// flag, textures and every build error.
#include "bulletml/BulletMLParserTinyXML.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "RecordingRunner.h"

namespace {

// Feeds small XML texts to the parser and inspects what build() leaves behind: parent, child and
// sibling links, values, and the ids through which references find their definitions. Tests of
// valid input mostly go through buildDocument and read the finished document, while tests of bad
// input go through buildError, which turns a thrown BulletMLError into its message and a
// successful build into empty text. Ids are handed out per document and per kind of label, so a
// reference is followed in two steps: getRefID() on the node, then the matching lookup on the
// document. A label without a definition passes the build and is reported by that lookup.
std::string buildError(const std::string& xml) {
    // Passing a const char* selects the constructor that takes the document itself; a std::string
    // would be taken as a file path.
    BulletMLParserTinyXML parser(xml.c_str());
    try {
        parser.build();
    } catch (const BulletMLError& error) {
        return error.what();
    }
    // No exception means the build succeeded, so comparing with this result asserts success.
    // Exceptions of other types are not caught here and fail the test.
    return "";
}

TEST(BulletMLParserTinyXML, BuildsTypedNodesInDocumentOrder) {
    auto doc = buildDocument(R"(<?xml version="1.0"?>
        <!-- a comment before the root -->
        <bulletml>
          <action label="top">
            <!-- comments inside are skipped -->
            <fire><direction type="absolute">90</direction><speed type="relative">1+1</speed>
                  <bullet texture="boss_bullet_2.png"/></fire>
            <wait>  10 </wait>
            <changeDirection><direction type="sequence">5</direction><term>3</term></changeDirection>
          </action>
        </bulletml>)");
    BulletMLNode* root = doc->getRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), BulletMLNode::bulletml);
    ASSERT_EQ(doc->getTopActions().size(), 1u);
    BulletMLNode* top = doc->getTopActions()[0];
    EXPECT_EQ(top->getParent(), root);

    std::vector<BulletMLNode::Name> kinds;
    // The exact list also shows that comments and the white space between elements leave no nodes
    // behind.
    for (BulletMLNode* child : top->children())
        kinds.push_back(child->getName());
    EXPECT_EQ(kinds, (std::vector<BulletMLNode::Name>{BulletMLNode::fire, BulletMLNode::wait,
                                                      BulletMLNode::changeDirection}));

    BulletMLNode* fire = top->getChild(BulletMLNode::fire);
    EXPECT_EQ(fire->getChild(BulletMLNode::direction)->getType(), BulletMLNode::absolute);
    EXPECT_DOUBLE_EQ(fire->getChild(BulletMLNode::direction)->getValue(), 90.0);
    EXPECT_EQ(fire->getChild(BulletMLNode::speed)->getType(), BulletMLNode::relative);
    // The text "1+1" is an expression, evaluated to 2 when the value is read.
    EXPECT_DOUBLE_EQ(fire->getChild(BulletMLNode::speed)->getValue(), 2.0);
    EXPECT_EQ(fire->getChild(BulletMLNode::bullet)->getTexture(), "boss_bullet_2.png");
    // The texture stays on the element that carries it: the bullet has one, and the enclosing fire
    // still reads empty.
    EXPECT_EQ(fire->getTexture(), "");
    // A missing type attribute gives none, which is distinct from the types that can be written
    // out.
    EXPECT_EQ(fire->getChild(BulletMLNode::bullet)->getType(), BulletMLNode::none);
    // Blanks around the number do not matter.
    EXPECT_DOUBLE_EQ(top->getChild(BulletMLNode::wait)->getValue(), 10.0);

    // next() steps to the following sibling and returns null after the last child and on the root,
    // which has no siblings.
    EXPECT_EQ(fire->next(), top->getChild(BulletMLNode::wait));
    EXPECT_EQ(top->getChild(BulletMLNode::changeDirection)->next(), nullptr);
    EXPECT_EQ(root->next(), nullptr);
    // findNode() searches below the direct children: term sits inside changeDirection, not
    // directly in the action. getChild() two lines on looks at one level and returns null when
    // nothing matches.
    EXPECT_TRUE(top->findNode(BulletMLNode::term));
    EXPECT_FALSE(top->findNode(BulletMLNode::repeat));
    EXPECT_EQ(top->getChild(BulletMLNode::vanish), nullptr);
    EXPECT_EQ(doc->getName(), "");
    EXPECT_FALSE(doc->isHorizontal());
}

TEST(BulletMLParserTinyXML, CollectsChildrenOfOneKindInOrder) {
    auto doc = buildDocument(topAction("<wait>1</wait><vanish/><wait>2</wait><wait>3</wait>"));
    std::vector<BulletMLNode*> waits;
    doc->getTopActions()[0]->getAllChildrenVec(BulletMLNode::wait, waits);
    ASSERT_EQ(waits.size(), 3u);
    // The values 1, 2 and 3 match i + 1, so the vanish in between was passed over and document
    // order was kept.
    for (std::size_t i = 0; i < waits.size(); ++i)
        EXPECT_DOUBLE_EQ(waits[i]->getValue(), i + 1.0);
}

TEST(BulletMLParserTinyXML, ResolvesLabelsInEitherOrder) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top"><actionRef label="later"/><fireRef label="f"/><fire><bulletRef label="b"/></fire></action>
          <action label="later"><wait>1</wait></action>
          <bullet label="b"/>
          <fire label="f"><bulletRef label="b"/></fire>
          <action label="earlier"><wait>2</wait></action>
          <action label="x"><actionRef label="earlier"/></action>
        </bulletml>)");
    BulletMLNode* top = doc->getTopActions()[0];
    BulletMLNode* root = doc->getRoot();
    // Counts definitions of one kind among the root's direct children in document order. For
    // actions, 0 is "top", 1 is "later", 2 is "earlier" and 3 is "x"; the fire nested in "top" is
    // not counted, so fire 0 is "f".
    auto definition = [&](BulletMLNode::Name name, int index) {
        std::vector<BulletMLNode*> all;
        root->getAllChildrenVec(name, all);
        return all[index];
    };
    // Reference first, definition after.
    BulletMLNode* laterRef = top->getChild(BulletMLNode::actionRef);
    // The id was handed out when the reference was met, before the definition existed. The
    // definition that comes later has to land in that same slot.
    EXPECT_EQ(doc->getActionRef(laterRef->getRefID()), definition(BulletMLNode::action, 1));
    EXPECT_EQ(doc->getFireRef(top->getChild(BulletMLNode::fireRef)->getRefID()),
              definition(BulletMLNode::fire, 0));
    BulletMLNode* bulletRef = top->getChild(BulletMLNode::fire)->getChild(BulletMLNode::bulletRef);
    // This bulletRef stands before the definition of "b" too, inside a fire that has no label of
    // its own.
    EXPECT_EQ(doc->getBulletRef(bulletRef->getRefID()), definition(BulletMLNode::bullet, 0));
    // Definition first, reference after.
    BulletMLNode* earlierRef = definition(BulletMLNode::action, 3)->getChild(BulletMLNode::actionRef);
    EXPECT_EQ(doc->getActionRef(earlierRef->getRefID()), definition(BulletMLNode::action, 2));
    // A definition's own refID is its slot.
    BulletMLNode* later = definition(BulletMLNode::action, 1);
    EXPECT_EQ(doc->getActionRef(later->getRefID()), later);
}

TEST(BulletMLParserTinyXML, SecondDefinitionOfALabelWins) {
    auto doc = buildDocument(R"(<bulletml>
          <bullet label="b"><speed>1</speed></bullet>
          <action label="top"><fire><bulletRef label="b"/></fire></action>
          <bullet label="b"><speed>2</speed></bullet>
        </bulletml>)");
    // The reference lies between the two definitions, yet it finds the later one. Both share the
    // slot of "b", so the second definition replaces the first and the speed reads 2, not 1.
    BulletMLNode* ref =
        doc->getTopActions()[0]->getChild(BulletMLNode::fire)->getChild(BulletMLNode::bulletRef);
    EXPECT_DOUBLE_EQ(doc->getBulletRef(ref->getRefID())->getChild(BulletMLNode::speed)->getValue(), 2.0);
}

TEST(BulletMLParserTinyXML, LabelKindsHaveSeparateSlots) {
    // The same label text on an action, a bullet and a fire names three things.
    auto doc = buildDocument(R"(<bulletml>
          <bullet label="same"><speed>3</speed></bullet>
          <fire label="same"><bullet/></fire>
          <action label="same"><wait>4</wait></action>
        </bulletml>)");
    // Each kind numbers its labels from 0 on its own, so id 0 is valid in all three tables and
    // means a different node in each.
    EXPECT_EQ(doc->getBulletRef(0)->getName(), BulletMLNode::bullet);
    EXPECT_EQ(doc->getFireRef(0)->getName(), BulletMLNode::fire);
    EXPECT_EQ(doc->getActionRef(0)->getName(), BulletMLNode::action);
}

TEST(BulletMLParserTinyXML, TopActionsAreLabelsStartingWithTop) {
    auto doc = buildDocument(R"(<bulletml>
          <action label="top2"><wait>2</wait></action>
          <action label="to"><wait>0</wait></action>
          <action label="topmost"><wait>3</wait></action>
          <action label="stop"><wait>0</wait></action>
          <action label="top"><wait>1</wait></action>
          <action label="Top"><wait>0</wait></action>
        </bulletml>)");
    std::vector<double> order;
    // Each wait holds a number that identifies its action, with 0 marking those that must be left
    // out.
    for (BulletMLNode* action : doc->getTopActions())
        order.push_back(action->getChild(BulletMLNode::wait)->getValue());
    // The result follows document order, not label order: "top2", "topmost", "top" give 2, 3, 1.
    // The prefix must match in full and in case, which excludes "to", "stop" and "Top".
    EXPECT_EQ(order, (std::vector<double>{2, 3, 1}));
}

TEST(BulletMLParserTinyXML, HorizontalOnlyWhenARootAttributeSaysSo) {
    const struct {
        const char* attributes;
        bool horizontal;
    } cases[] = {
        {R"( type="horizontal")", true},
        {R"( orientation="horizontal")", true},
        {R"( type="vertical")", false},
        {"", false},
        {R"( xmlns="http://www.asahi-net.or.jp/~cs8k-cyu/bulletml")", false},
    };
    // The value "horizontal" counts under either attribute name. Without it the document is not
    // horizontal, and an unrelated attribute such as xmlns is accepted without an error.
    for (const auto& c : cases) {
        auto doc = buildDocument(std::string("<bulletml") + c.attributes + "/>");
        EXPECT_EQ(doc->isHorizontal(), c.horizontal) << c.attributes;
    }
}

TEST(BulletMLParserTinyXML, TextAfterChildrenIsTheValueAndEndsTheElement) {
    // The first text child is the value; elements after it are not translated.
    auto doc = buildDocument(topAction("<wait><term>9</term>4<vanish/></wait>"));
    // The term before the text became a child, the text 4 became the value, and the vanish after
    // it was dropped.
    BulletMLNode* wait = doc->getTopActions()[0]->getChild(BulletMLNode::wait);
    EXPECT_DOUBLE_EQ(wait->getValue(), 4.0);
    EXPECT_NE(wait->getChild(BulletMLNode::term), nullptr);
    EXPECT_EQ(wait->getChild(BulletMLNode::vanish), nullptr);
}

TEST(BulletMLParserTinyXML, NumberWithoutOrWithBadTextReadsZero) {
    // A number that cannot be parsed is reported on standard output while the document is being
    // built, so the capture has to surround the build.
    testing::internal::CaptureStdout();
    auto doc = buildDocument(topAction("<wait/><wait>2^3</wait>"));
    // The message appears once: it comes from "2^3", and the empty wait causes none. The build
    // carries on after it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "yyerror: parse error\n");
    std::vector<BulletMLNode*> waits;
    doc->getTopActions()[0]->getAllChildrenVec(BulletMLNode::wait, waits);
    ASSERT_EQ(waits.size(), 2u);
    // hasValue() tells a missing number from a real zero, since getValue() returns 0 for both.
    EXPECT_FALSE(waits[0]->hasValue());
    EXPECT_DOUBLE_EQ(waits[0]->getValue(), 0.0);
    EXPECT_DOUBLE_EQ(waits[1]->getValue(), 0.0);
}

TEST(BulletMLParserTinyXML, MalformedDocumentsThrowTheirMessages) {
    const struct {
        const char* xml;
        const char* message;
    } cases[] = {
        {"<bulletml><Bullet/></bulletml>", "BulletML parser: unknown tag Bullet."},
        {"<Bulletml/>", "BulletML parser: unknown tag Bulletml."},
        {"<action/>", "<bulletml> doesn't come."},
        {"<!-- only a comment -->", "<bulletml> doesn't come."},
        {"<?xml version=\"1.0\"?>", "<bulletml> doesn't come."},
        {R"(<bulletml><fire><direction type="aimed">1</direction><bullet/></fire></bulletml>)",
         "BulletML parser: unknown type aimed."},
        {R"(<bulletml><fire><direction type="">1</direction><bullet/></fire></bulletml>)",
         "BulletML parser: unknown type ."},
        {R"(<bulletml><wait label="w">1</wait></bulletml>)", "he can't have attribute \"label\"."},
        {R"(<bulletml><action><repeat label="r"/></action></bulletml>)",
         "he can't have attribute \"label\"."},
        {"<bulletml><action></bulletml>", ": Error reading end tag."},
        {"", ": Error document empty."},
    };
    // Messages that begin with a colon come after the document's name, which is empty for text; a
    // document read from a file shows its path there. The cases also show that tag names are
    // case-sensitive, and that an empty type attribute is an error although an absent one is not.
    for (const auto& c : cases)
        EXPECT_EQ(buildError(c.xml), c.message) << c.xml;
}

TEST(BulletMLParserTinyXML, MissingDefinitionsThrowOnLookup) {
    auto doc = buildDocument(R"(<bulletml><action label="top"><actionRef label="nowhere"/></action>
                                <bullet label="b"/></bulletml>)");
    const struct {
        // A pointer to member lets one loop drive the three lookups, which share the same
        // signature.
        BulletMLNode* (BulletMLParser::*lookUp)(int) const;
        int id;
        const char* message;
    } cases[] = {
        // Slot 1 of the action table was handed to "nowhere" but never filled.
        {&BulletMLParser::getActionRef, 1, "actionRef key doesn't exist."},
        {&BulletMLParser::getActionRef, 7, "actionRef key doesn't exist."},
        {&BulletMLParser::getActionRef, -1, "actionRef key doesn't exist."},
        {&BulletMLParser::getBulletRef, 1, "bulletRef key doesn't exist."},
        {&BulletMLParser::getFireRef, 0, "fireRef key doesn't exist."},
    };
    // Three kinds of bad id give the same message: a slot that was handed out but not filled (1),
    // one past the end (7) and a negative one (-1). The bullet table holds just slot 0, and the
    // fire table is empty.
    for (const auto& c : cases) {
        try {
            (doc.get()->*c.lookUp)(c.id);
            // Reached when the lookup returns instead of throwing, which would otherwise let the
            // case pass unnoticed.
            ADD_FAILURE() << "no error for " << c.message << " id " << c.id;
        } catch (const BulletMLError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(BulletMLParserTinyXML, FailedBuildDoesNotShiftTheNextDocumentsSlots) {
    // The failing document has already given action slots 0 and 1 to "a" and "b" when it meets the
    // unknown tag.
    EXPECT_EQ(buildError(R"(<bulletml><action label="a"/><action label="b"/><Oops/></bulletml>)"),
              "BulletML parser: unknown tag Oops.");
    auto doc = buildDocument(R"(<bulletml><action label="top"><wait>1</wait></action></bulletml>)");
    // Numbering starts again at 0. Had it gone on from the failed build, "top" would have received
    // slot 2.
    EXPECT_EQ(doc->getTopActions()[0]->getRefID(), 0);
    EXPECT_EQ(doc->getActionRef(0), doc->getTopActions()[0]);
}

TEST(BulletMLParserTinyXML, RejectsDeepNestingBeforeTinyXmlRecursesIntoIt) {
    // Wraps depth actions around the innermost text. The root adds one level, so the nesting is
    // depth + 1, plus one more if innermost holds an element.
    auto nested = [](int depth, const std::string& innermost = "") {
        std::string xml = "<bulletml>";
        for (int i = 0; i < depth; ++i)
            xml += "<action>";
        xml += innermost;
        for (int i = 0; i < depth; ++i)
            xml += "</action>";
        return xml + "</bulletml>";
    };
    const int deepest = BulletMLParserTinyXML::kMaxElementDepth;
    const std::string tooDeep = ": Elements nested too deeply";
    // With deepest - 1 actions and the root, the nesting is exactly at the limit and still builds.
    // One more action is refused, and 100000 levels must end in the same error rather than exhaust
    // the stack.
    EXPECT_EQ(buildError(nested(deepest - 1)), "");
    EXPECT_EQ(buildError(nested(deepest)), tooDeep);
    EXPECT_EQ(buildError(nested(100000)), tooDeep);
    // An empty-element tag counts as deep as the same element written open and closed.
    EXPECT_EQ(buildError(nested(deepest - 2, "<vanish/>")), "");
    // The root, deepest - 1 actions and the vanish make deepest + 1 levels. With one action fewer,
    // as above, the vanish sits exactly on the limit.
    EXPECT_EQ(buildError(nested(deepest - 1, "<vanish/>")), tooDeep);
    EXPECT_EQ(buildError(nested(deepest - 1, "<vanish></vanish>")), tooDeep);
    EXPECT_EQ(buildError("<bulletml/>"), "");
    // Markup that only looks like tags does not count.
    std::string commented =
        "<bulletml><!--" + std::string(1000, '<') + "a>--><![CDATA[<b><b>]]><action/></bulletml>";
    testing::internal::CaptureStdout(); // the CDATA text is not a number
    EXPECT_EQ(buildError(commented), "");
    testing::internal::GetCapturedStdout();
}

// Texts cut inside a multi-byte sequence, each in a heap buffer of exactly its size so
// that a sanitizer build can see a read past the end.
TEST(BulletMLParserTinyXML, TextCutInsideAMultiByteSequenceIsRejected) {
    // The cuts fall in different places: an attribute value, element text, a tag name, a comment,
    // and text after a line break.
    for (std::string xml :
         {std::string("<bulletml a=\"\xf0"), std::string("<bulletml a=\"x\xe1\""),
          std::string("<bulletml>\xf0"), std::string("<bulletml>ab\xe1\n"), std::string("<bulletml><a\xe1"),
          std::string("<bulletml><!--\xf0"), std::string("<bulletml><repeat>\n \xff\xff\xd4")}) {
        // One extra byte holds the terminator. The buffer is declared before the parser and so
        // outlives it.
        auto exact = std::make_unique<char[]>(xml.size() + 1);
        std::memcpy(exact.get(), xml.c_str(), xml.size() + 1);
        BulletMLParserTinyXML parser(exact.get());
        // What matters is that a BulletMLError comes out; its wording is left open here.
        EXPECT_THROW(parser.build(), BulletMLError) << xml;
    }
}

TEST(BulletMLParserTinyXML, ByteOrderMarkAndNonAsciiTextAreAccepted) {
    // EF BB BF is the byte order mark of UTF-8. It may stand before the root without counting as
    // content.
    EXPECT_EQ(buildError("\xEF\xBB\xBF<bulletml><action label=\"top\"/></bulletml>"), "");
    EXPECT_EQ(buildError("<bulletml><!-- d\xc3\xa9j\xc3\xa0 vu --><action label=\"top\"/></bulletml>"), "");
}

TEST(BulletMLParserTinyXML, FileConstructorNamesTheDocument) {
    std::string path = std::string(SKYRIFT_BINARY_DIR) + "/bulletml_parser_test.xml";
    {
        // The inner scope closes the stream, so the text is on disk before the parser opens the
        // file.
        std::ofstream out(path);
        out << R"(<bulletml type="horizontal"><action label="top"><vanish/></action></bulletml>)";
    }
    // The std::string argument selects the constructor that reads a file and uses its path as the
    // document's name.
    BulletMLParserTinyXML parser(path);
    parser.build();
    EXPECT_EQ(parser.getName(), path);
    EXPECT_TRUE(parser.isHorizontal());
    EXPECT_EQ(parser.getTopActions().size(), 1u);
    // Removing the file cleans up and also sets up the second half, which uses the same path as a
    // missing file.
    std::remove(path.c_str());

    // Constructed outside the try block: a missing file is reported by build(), not by the
    // constructor.
    BulletMLParserTinyXML missing(path);
    try {
        missing.build();
        ADD_FAILURE() << "missing file built";
    } catch (const BulletMLError& error) {
        EXPECT_EQ(std::string(error.what()), path + ": Failed to open file");
    }
}

} // namespace
