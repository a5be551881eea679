#pragma once
// The document file format of the debugger, without windows: one XML file
// that holds the text of one tab and the tab's kind,
//
//     <?xml version="1.0"?> CR LF
//     <SarnicDebuggerFile> CR LF
//     TAB <element of the kind>escaped text</element of the kind> CR LF
//     </SarnicDebuggerFile>            (no line end after it)
//
// and the plain question files, which are any other content. Kinds are the
// numbers that TabKind stores (1 to 4).
#include <string>
#include <vector>

// The root element that BuildDocumentText writes; readers do not compare it.
extern const char* const DocumentRootName;

// The element name of a tab kind; "ErrorViewType" for a number outside 1 to 4.
const char* DocumentElementName(int kind);
// The kind (1 to 4) whose element name is exactly name (with case), or 0.
int DocumentKindOfElement(const std::string& name);

// True when content begins with the five bytes "<?xml" at offset 0: a
// document file. Anything else, a byte-order mark in front included, is a
// plain question file whose whole content is the text of one
// question-and-answer tab.
bool IsDocumentFileText(const std::string& content);

// The text of the question-and-answer tab that a plain question file opens
// as, in the ANSI code page: content after a UTF-8 byte-order mark is decoded
// from UTF-8, content after a UTF-16 (little-endian) mark from UTF-16 (an odd
// last byte is dropped), and any other content is the text as it is.
// Characters that the code page lacks become what the system puts for them
// ("?" or a similar character); replaced counts them.
std::string PlainQuestionText(const std::string& content, size_t& replaced);
std::string PlainQuestionText(const std::string& content);

// The bytes of the document file of one tab: "&", "<" and ">" as entities,
// every byte of 0x80 and above as "&#x" with two lower-case hexadecimal digits
// and ";", every other byte (line ends, tabs and quotation marks too) as it
// is.
std::string BuildDocumentText(int kind, const std::string& text);

// One tab of a document file, as ReadDocumentText finds it.
struct DocumentTab {
    int kind;
    std::string text;
};

// The bytes of the document file of several tabs, one element each in their
// order, written as BuildDocumentText writes one.
std::string BuildDocumentText(const std::vector<DocumentTab>& tabs);

enum class DocumentReadResult {
    // At least one tab was found.
    Read,
    // No root element, or an element left open at the end of the content
    // (a cut file).
    NotWellFormed,
    // Well formed, but no child of the root has the name of a tab kind.
    NoTabs,
};

// Reads the tabs of a document file: every child of the root whose name is
// one of the four element names, in document order, with its character data
// (entities resolved, numeric references to bytes included). Children with
// other names are skipped; the root's own name is not compared. Tabs is
// emptied first and holds the tabs only when the result is Read. The content
// may be nested to any depth.
DocumentReadResult ReadDocumentText(const std::string& content, std::vector<DocumentTab>& tabs);
