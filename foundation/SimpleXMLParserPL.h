#pragma once
// The byte-driven XML reader. It understands elements with quoted attributes,
// character data, the entities &lt; &gt; &amp; &quot; and &#xHH;, comments,
// CDATA sections and processing instructions, in any single-byte or UTF-8
// text: bytes pass through unchanged. It reports no errors; malformed input
// gives whatever events its state machine produces. Pure: no platform calls.
#include "foundation/ConstData.h"

#include <string>
#include <utility>
#include <vector>

// An attribute as the reader hands it out: (name, value).
using XMLAttribute = std::pair<std::string, std::string>;
// The attributes of one tag in document order. The pointers, like every text
// the reader passes, are valid only during the handler call.
using XMLAttributeList = std::vector<const XMLAttribute*>;

// Receives the reader's events.
class XMLHandler {
public:
    virtual ~XMLHandler() {}
    virtual void StartElement(const std::string& name, const XMLAttributeList& attributes) = 0;
    virtual void EndElement(const std::string& name) = 0;
    virtual void Characters(const std::string& text) = 0;
    // A tag whose name begins with "?"; the name keeps the "?".
    virtual void ProcessingInstruction(const std::string& name, const XMLAttributeList& attributes);
};

// The reader. It sends every event to itself: a derived class receives the
// events by overriding the handler operations, which here do nothing.
//
// Feeding: ParseText may be called any number of times with consecutive
// pieces of one document; state and buffers carry over, so the events do not
// depend on where the input is cut. Nothing is flushed at the end: text after
// the last tag, and an unfinished tag or entity, are never reported. There is
// no reset; a new document needs a new reader (the tree builder can re-use
// itself, see XMLTreeParserPL).
//
// Events:
// - text before "<" or "&" is reported before the tag or entity; an entity in
//   text is reported by a Characters call of its own; a CDATA section by one
//   Characters call when it ends;
// - only the space byte separates a tag name from its attributes and the
//   attributes from each other: a tab or line break inside a tag is a byte of
//   the name it stands in, and blanks after an attribute name belong to it;
// - "?" in the attribute list is skipped, so "<?xml version="1.0"?>" is a
//   processing instruction named "?xml" with the attribute version;
// - an empty-element tag ("<a/>", "<a b='1' />") reports StartElement and
//   then EndElement;
// - declarations other than comments and CDATA ("<!DOCTYPE ...>") report
//   nothing; a tag ends at ">" even where an attribute lacks its value;
// - an entity is resolved when it ends: &lt; &gt; &amp; &quot;, and &#x
//   followed by one or more hexadecimal digits of a value below 256, which
//   gives that byte (0 included); anything else stays as written. An "&"
//   that finds no ";" within MaximumEntityLength bytes is passed through as
//   text and the bytes after it are read again as ordinary input.
//
// Steady state allocates nothing per tag: buffers and the attribute store
// keep their capacity.
class SimpleXMLParserPL : public XMLHandler {
public:
    // The longest entity, "&" and ";" included, that is resolved.
    static const size_t MaximumEntityLength = 12;

    SimpleXMLParserPL();
    // The reader sends its events to itself, so a copy would report to the
    // original.
    SimpleXMLParserPL(const SimpleXMLParserPL&) = delete;
    SimpleXMLParserPL& operator=(const SimpleXMLParserPL&) = delete;

    void ParseText(const char* bytes, size_t count);
    void Parse(ConstData range) { ParseText(range.begin, range.Size()); }

    void StartElement(const std::string&, const XMLAttributeList&) override {}
    void EndElement(const std::string&) override {}
    void Characters(const std::string&) override {}
    void ProcessingInstruction(const std::string&, const XMLAttributeList&) override {}

private:
    enum State {
        Text = 0,
        EntityInText = 1,
        TagName = 2,
        EndTag = 3,
        AttributeList = 4,
        AttributeName = 5,
        WaitingForQuote = 6,
        AttributeValue = 7,
        EntityInValue = 8,
        Comment = 9,
        CData = 10,
    };
    static const int NoByte = -1;

    void Step(char byte);
    // Runs the exit action of the current state and the entry action of next.
    void ChangeState(State next);
    void ExitState(State next);
    void EnterState(State next);
    void ReportTag();
    // Appends a byte to the entity buffer, or, when the entity would grow
    // beyond MaximumEntityLength, gives the unfinished entity up: the "&"
    // becomes a byte of the text or value (in the state resumed, which is
    // Text or AttributeValue), and the bytes after it and byte are read
    // again from there.
    void AppendToEntity(char byte, State resumed);
    // The text of the finished entity in the entity buffer.
    const std::string& ResolveEntity();

    State state;
    char current;
    // CData look-behind: the older and newer of the last two bytes, or NoByte.
    int olderByte;
    int newerByte;
    char quote;
    std::string text;
    std::string entity;
    std::string tagName;
    std::string resolved;
    XMLAttributeList attributeList;
    // Grows by one pair when a tag has more attributes than any tag before;
    // never shrinks.
    std::vector<XMLAttribute> attributeStore;
    // Index in attributeStore of the attribute being read.
    size_t currentAttribute;
    // Attributes of the current tag whose value has ended.
    size_t completedAttributes;
    int dashes;
    // "/" seen in a start tag with nothing but spaces after it yet.
    bool emptyElement;
    XMLHandler* handler;
};
