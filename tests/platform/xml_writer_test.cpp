#include "platform/xml_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace strahlen {
namespace {

// The layout that the quiz's importer has always been given: an element of
// elements ends on a line of its own, one of text on its line, an empty one
// closes itself; texts and attributes are escaped, CDATA is not, and "]]>"
// cannot end a CDATA section early.
TEST(XmlWriter, IndentsNestedElementsAndEscapesWhatMustBe) {
    XmlWriter xml;
    xml.start("quiz");
    xml.start("question");
    xml.attribute("type", "a \"b\" & <c>\nd");
    xml.textElement("name", "A & B < C > D \"E\"");
    xml.start("info");
    xml.end();
    xml.start("text");
    xml.cdata("<p>x]]>y</p>");
    xml.end();
    xml.start("file");
    xml.text("QUJD");
    const std::string out = xml.finish(); // ends file, question and quiz
    EXPECT_EQ(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<quiz>\n"
                   "    <question type=\"a &quot;b&quot; &amp; &lt;c&gt;&#10;d\">\n"
                   "        <name>A &amp; B &lt; C &gt; D &quot;E&quot;</name>\n"
                   "        <info/>\n"
                   "        <text><![CDATA[<p>x]]]]><![CDATA[>y</p>]]></text>\n"
                   "        <file>QUJD</file>\n"
                   "    </question>\n"
                   "</quiz>\n");
}

TEST(Base64, EncodesEveryRemainderWithPadding) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\x89PNG\xff\x00", 6), "iVBOR/8A"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(base64(bytes), text) << bytes;
}

} // namespace
} // namespace strahlen
