#include <gtest/gtest.h>

#include "tests/support/Sandbox.h"
#include "ui/skin/IXmlNode.h"

namespace {

std::unique_ptr<IXmlNode> Load(std::string_view bytes) {
    WritePhoneFile(u"\\test.xml", bytes);
    return LoadXmlFile(u"\\test.xml");
}

std::string Nested(int depth) {
    std::string text;
    for (const char* tag : {"<a>", "</a>"}) {
        for (int level = 0; level < depth; ++level)
            text += tag;
    }
    return text;
}

}  // namespace

TEST(Xml, AcceptsOnlyItsSubset) {
    const std::string longest(259, 'x');
    const struct {
        std::string text;
        bool loads;
    } cases[] = {
        {"<a/>", true},
        {" <?XML version=\"1.0\" ?>\n<a b = \"1\" > text </A > ignored", true},
        {"<a> \n </a>", true},
        {"<" + longest + " v=\"" + longest + "\"/>", true},
        {Nested(64), true},
        {"", false},
        {"\xFF", false},
        {"\xFF\xFE<", false},
        {"<", false},
        {"text<a/>", false},
        {"<?xml version='1.0'?><a/>", false},
        {"<?other?><a/>", false},
        {"<a><!-- comment --><b/></a>", false},
        {"<a>text<b/></a>", false},
        {"<a><b/>text</a>", false},
        {"<a></b>", false},
        {"<a v=\"x/y\"/>", false},
        {"<" + longest + "x/>", false},
        {"<a v=\"" + longest + "x\"/>", false},
        {Nested(65), false},
        {Nested(100'000), false},
    };
    for (const auto& [text, loads] : cases)
        EXPECT_EQ(Load(text) != nullptr, loads) << text.substr(0, 60);
    EXPECT_FALSE(LoadXmlFile(u"\\absent.xml"));
}

TEST(Xml, RefusesADocumentThatIsCutAnywhere) {
    const std::string whole = "<?xml v=\"1\"?><a b=\"c\"><d/><e>f</e></a>";
    ASSERT_TRUE(Load(whole));
    for (std::size_t length = 0; length < whole.size(); ++length)
        EXPECT_FALSE(Load(whole.substr(0, length))) << length;
}

TEST(Xml, ReadsEachEncodingWithOrWithoutItsSignature) {
    const std::string utf8 = "<a v=\" Müller &amp; \"/>";
    const std::u16string wide = u"\uFEFF<a v=\" Müller &amp; \"/>";
    const struct {
        std::string bytes;
        bool loads;
    } cases[] = {
        {utf8, true},
        {"\xEF\xBB\xBF" + utf8, true},
        {"\xEF\xBB\xBF \n" + utf8, true},
        {std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2 + 1), true},
        {"\xEF\xBB\xBF", false},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + utf8, false},
        {" \xEF\xBB\xBF" + utf8, false},
        {"\xEF\xBB" + utf8, false},
    };
    for (const auto& [bytes, loads] : cases) {
        const auto root = Load(bytes);
        ASSERT_EQ(root != nullptr, loads) << testing::PrintToString(bytes);
        if (root) {
            EXPECT_EQ(root->GetStringAttribute(u"v", u""), u"Müller &amp;");
        }
    }
}

TEST(Xml, TellsTheLineUpToWhichAFaultyDocumentWasRead) {
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"<a>\n<b/>\n</a>", 0},
        {"\xEF\xBB\xBF\n<a>\n<b v=\"1,2\n</a>", 4},
        {"<s>\n <lis>\n  <t/>\n </list>\n</s>", 4},
        {"<a>\n  <b/>\n  <!-- note -->\n  <c/>\n</a>", 3},
        {"<a>\n  <b>\n  <c/>\n</a>", 4},
        {"<a>\n  <b v=\"1 />\n  <c/>\n</a>\n\n", 4},
        {"<a>\n", 2},
        {"\n\nx", 3},
    };
    for (const auto& [text, line] : cases) {
        WritePhoneFile(u"\\test.xml", text);
        int faultLine = -1;
        EXPECT_EQ(LoadXmlFile(u"\\test.xml", faultLine) == nullptr, line != 0) << text;
        EXPECT_EQ(faultLine, line) << text;
    }
    for (const std::string& nothing : {std::string(), std::string(1 << 21, ' ')}) {
        WritePhoneFile(u"\\test.xml", nothing);
        int faultLine = -1;
        EXPECT_FALSE(LoadXmlFile(u"\\test.xml", faultLine));
        EXPECT_EQ(faultLine, 0);
    }
    int faultLine = -1;
    EXPECT_FALSE(LoadXmlFile(u"\\absent.xml", faultLine));
    EXPECT_EQ(faultLine, 0);
}

TEST(Xml, FindsChildrenExactlyAndAttributesInAnyCase) {
    const auto root = Load(R"(<a><font size="  12 " size="3"/><b/><font size="x"/></a>)");
    EXPECT_FALSE(root->FindChild(u"Font"));
    EXPECT_EQ(root->FindChild(u"font")->GetIntAttribute(u"SIZE", -1), 12);
    EXPECT_EQ(root->FindNextChild(u"font")->GetIntAttribute(u"size", -1), 0);
    EXPECT_FALSE(root->GetNextChild());
    EXPECT_EQ(root->GetFirstChild()->GetIntAttribute(u"absent", -1), -1);
}

TEST(Xml, ReadsColours) {
    const auto root = Load(R"(<a good="0, 128,255" wrapped="256,257,-1" two="1,2" short="7"/>)");
    EXPECT_EQ(root->GetColorAttribute(u"good", CLR_NONE), RGB(0, 128, 255));
    EXPECT_EQ(root->GetColorAttribute(u"wrapped", CLR_NONE), RGB(0, 1, 255));
    EXPECT_EQ(root->GetColorAttribute(u"two", CLR_NONE), RGB(1, 1, 1));
    EXPECT_EQ(root->GetColorAttribute(u"short", CLR_NONE), RGB(1, 1, 1));
    EXPECT_EQ(root->GetColorAttribute(u"absent", CLR_NONE), CLR_NONE);
}
