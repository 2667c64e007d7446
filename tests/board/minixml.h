/*
 * Parses the text the SVG surface writes into a tree of XmlElement, so that tests can inspect
 * names, attributes and text. MiniXmlReader holds a view of the text and one offset into it. read
 * skips an optional declaration, parses exactly one root element, and rejects anything after it.
 * element calls itself for each child, and characters decodes entities. Every error throws
 * std::runtime_error carrying the offset, so the text must stay alive until read returns.
 */
#pragma once

#include <cctype>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin {

// Just enough XML to read back what the SVG surface writes: an optional
// declaration, elements with double-quoted attributes, nested or empty,
// character data with the four entities the surface writes, and whitespace
// between them. Anything else, or tags that do not match, is an
// error, which is what makes a written document count as well-formed here.
struct XmlElement {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<XmlElement> children;
    std::string text; // character data, entities decoded

    // A missing attribute gives an empty string, so a test cannot tell it apart from an attribute
    // given as "".
    std::string attribute(const std::string& key) const
    {
        const auto found = attributes.find(key);
        return found == attributes.end() ? std::string() : found->second;
    }
};

class MiniXmlReader {
public:
    // Only a view is kept; the reader copies nothing until it builds names and values.
    explicit MiniXmlReader(std::string_view text) : m_text(text) {}

    // The root element, or an exception saying where the text went wrong.
    XmlElement read()
    {
        skipSpace();
        // The declaration is recognised only at the start, after leading whitespace.
        if (m_text.substr(m_at).starts_with("<?xml")) {
            const std::size_t end = m_text.find("?>", m_at);
            if (end == std::string_view::npos)
                fail("unterminated declaration");
            m_at = end + 2;
        }
        skipSpace();
        XmlElement root = element();
        skipSpace();
        // This check also catches a second root, as in "<svg/><svg/>".
        if (m_at != m_text.size())
            fail("text after the root element");
        return root;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error(what + " at offset " + std::to_string(m_at));
    }

    void skipSpace()
    {
        // The cast to unsigned char keeps std::isspace defined for bytes above 127.
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at])))
            ++m_at;
    }

    void expect(char c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            fail(std::string("expected '") + c + "'");
        ++m_at;
    }

    std::string name()
    {
        const std::size_t start = m_at;
        // Letters, digits, '-', ':' and '_' are accepted, which covers names such as
        // "stroke-width" and "xmlns".
        while (m_at < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_at])) || m_text[m_at] == '-' ||
                m_text[m_at] == ':' || m_text[m_at] == '_'))
            ++m_at;
        if (m_at == start)
            fail("expected a name");
        return std::string(m_text.substr(start, m_at - start));
    }

    void attribute(XmlElement& e)
    {
        const std::string key = name();
        expect('=');
        expect('"');
        // A value ends at the next double quote. Entities are not decoded here, so a value
        // containing '&' or '<' is refused instead.
        const std::size_t end = m_text.find('"', m_at);
        if (end == std::string_view::npos)
            fail("unterminated attribute");
        const std::string_view value = m_text.substr(m_at, end - m_at);
        if (value.find_first_of("<&") != std::string_view::npos)
            fail("markup inside an attribute");
        // emplace leaves the map unchanged and returns false when the key already exists.
        if (!e.attributes.emplace(key, value).second)
            fail("attribute " + key + " given twice");
        m_at = end + 1;
    }

    XmlElement element()
    {
        expect('<');
        XmlElement e;
        e.name = name();
        for (;;) {
            const std::size_t before = m_at;
            skipSpace();
            if (m_text.substr(m_at).starts_with("/>")) {
                m_at += 2;
                return e;
            }
            if (m_at < m_text.size() && m_text[m_at] == '>')
                break;
            // If no whitespace was consumed, an attribute would be glued to the name or to the
            // previous value, as in a="1"b="2", and that is refused.
            if (m_at == before)
                fail("expected a space before an attribute");
            attribute(e);
        }
        // This steps over the '>' that ends the start tag.
        ++m_at;
        for (;;) {
            // Whitespace before each child or run of text is skipped, so the text of an element
            // loses its leading spaces but keeps its trailing ones.
            skipSpace();
            if (m_text.substr(m_at).starts_with("</")) {
                m_at += 2;
                // The closing tag's name must equal the opening one: "<svg></rect>" fails here.
                if (name() != e.name)
                    fail("closing tag does not match <" + e.name + ">");
                skipSpace();
                expect('>');
                return e;
            }
            // At the end of the text this branch falls to element(), whose expect('<') throws, so
            // "<svg><line/>" is reported as unclosed.
            if (m_at < m_text.size() && m_text[m_at] != '<')
                e.text += characters();
            else
                e.children.push_back(element());
        }
    }

    std::string characters()
    {
        static const std::map<std::string_view, char> entities{
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
        std::string text;
        while (m_at < m_text.size() && m_text[m_at] != '<') {
            if (m_text[m_at] != '&') {
                text += m_text[m_at++];
                continue;
            }
            const std::size_t end = m_text.find(';', m_at);
            // The key runs from '&' through ';', so "&nbsp;" is looked up whole and rejected.
            // "&amp;" becomes '&'.
            const auto found = entities.find(m_text.substr(m_at, end + 1 - m_at));
            if (end == std::string_view::npos || found == entities.end())
                fail("unknown entity");
            text += found->second;
            m_at = end + 1;
        }
        return text;
    }

    std::string_view m_text;
    // The offset of the next unread character. It only moves forward.
    std::size_t m_at = 0;
};

} // namespace tavrin
