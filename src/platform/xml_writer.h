#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// A small writer of XML documents in UTF-8, indented four spaces a level: each
// element on a line of its own, an element that holds only text on one line
// with it, an empty one as <name/>. Texts and attribute values are escaped.
class XmlWriter {
public:
    XmlWriter(); // the XML declaration
    void start(const std::string& name);
    void attribute(const std::string& name, const std::string& value);
    void text(const std::string& text);
    // CDATA section; "]]>" inside it is split over two sections.
    void cdata(const std::string& text);
    void end();
    void textElement(const std::string& name, const std::string& content) {
        start(name);
        text(content);
        end();
    }
    // Ends every open element and hands the document out.
    std::string finish();

private:
    struct Open {
        std::string name;
        bool children = false; // holds elements: its end goes on a line of its own
        bool content = false;
    };
    void closeTag();
    std::vector<Open> open_;
    bool tagOpen_ = false;
    std::string out_;
};

// bytes in base64 with padding, without line breaks.
std::string base64(std::string_view bytes);

} // namespace strahlen
