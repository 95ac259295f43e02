#include "xml_writer.h"

#include "svg_surface.h"

namespace strahlen {

namespace {

// An attribute keeps its whitespace only as character references.
std::string attributeEscaped(const std::string& value) {
    std::string out;
    for (const char c : xmlEscaped(value)) {
        if (c == '\t')
            out += "&#9;";
        else if (c == '\n')
            out += "&#10;";
        else if (c == '\r')
            out += "&#13;";
        else
            out += c;
    }
    return out;
}

} // namespace

XmlWriter::XmlWriter() : out_("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") {}

void XmlWriter::closeTag() {
    if (tagOpen_)
        out_ += '>';
    tagOpen_ = false;
}

void XmlWriter::start(const std::string& name) {
    closeTag();
    if (!open_.empty())
        open_.back().children = open_.back().content = true;
    out_ += '\n' + std::string(4 * open_.size(), ' ') + '<' + name;
    tagOpen_ = true;
    open_.push_back({name});
}

void XmlWriter::attribute(const std::string& name, const std::string& value) {
    out_ += ' ' + name + "=\"" + attributeEscaped(value) + '"';
}

void XmlWriter::text(const std::string& text) {
    closeTag();
    if (!open_.empty())
        open_.back().content = true;
    out_ += xmlEscaped(text);
}

void XmlWriter::cdata(const std::string& text) {
    closeTag();
    if (!open_.empty())
        open_.back().content = true;
    std::string body = text;
    for (std::size_t at = body.find("]]>"); at != std::string::npos; at = body.find("]]>", at + 15))
        body.replace(at, 3, "]]]]><![CDATA[>");
    out_ += "<![CDATA[" + body + "]]>";
}

void XmlWriter::end() {
    const Open e = open_.back();
    open_.pop_back();
    if (tagOpen_ && !e.content) {
        out_ += "/>";
        tagOpen_ = false;
        return;
    }
    closeTag();
    if (e.children)
        out_ += '\n' + std::string(4 * open_.size(), ' ');
    out_ += "</" + e.name + '>';
}

std::string XmlWriter::finish() {
    while (!open_.empty())
        end();
    out_ += '\n';
    return std::move(out_);
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += kDigits[(v >> 6) & 63];
        out += kDigits[v & 63];
    }
    if (i < bytes.size()) {
        const bool two = i + 1 < bytes.size();
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0U);
        out += kDigits[v >> 18];
        out += kDigits[(v >> 12) & 63];
        out += two ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

} // namespace strahlen
