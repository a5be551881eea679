#include "foundation/XMLWriter.h"

#include "foundation/Ascii.h"
#include "foundation/LineReceiver.h"

namespace {
bool IsNameStartByte(unsigned char byte) {
    return byte == ':' || byte == '_' || Ascii::Letters().Contains(byte);
}

bool IsNameByte(unsigned char byte) {
    return IsNameStartByte(byte) || byte == '-' || byte == '.' || byte == 0xB7 || Ascii::Digits().Contains(byte);
}

std::string ToText(ConstData range) {
    return std::string(range.begin, range.Size());
}

// Appends value with the double quote, "&", "<" and ">" escaped.
void AppendAttributeValue(std::string& out, const StringPL& value) {
    for (const char* p = value.CStr(); *p; ++p) {
        switch (*p) {
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += *p;
            break;
        }
    }
}
} // namespace

XMLWriter::XMLWriter(LineReceiver* output, int layout)
    : output(output), layout(layout), checkNames(true), lastWritten(Nothing) {}

bool XMLWriter::IsValidName(ConstData name) {
    if (name.IsEmpty() || !IsNameStartByte(static_cast<unsigned char>(*name.begin)))
        return false;
    for (const char* p = name.begin + 1; p != name.end; ++p)
        if (!IsNameByte(static_cast<unsigned char>(*p)))
            return false;
    return true;
}

void XMLWriter::CheckTag(ConstData name, const XMLAttributeListPL& attributes) const {
    if (!checkNames)
        return;
    if (!IsValidName(name))
        throw InvalidXMLElementName(ToText(name));
    for (const auto& attribute : attributes)
        if (!IsValidName(ConstData(attribute.first.CStr())))
            throw InvalidXMLAttributeName(ToText(name), attribute.first.CStr());
}

void XMLWriter::StartDocument(const char* rootName, const XMLAttributeListPL& attributes, const char* encoding) {
    CheckTag(ConstData(rootName), attributes);
    output->StartLines(0);
    std::string declaration = "<?xml version=\"1.0\"";
    if (encoding) {
        declaration += " encoding=\"";
        declaration += encoding;
        declaration += '"';
    }
    declaration += "?>";
    Write(declaration);
    StartElement(ConstData(rootName), attributes);
}

void XMLWriter::StartElement(ConstData name, const XMLAttributeListPL& attributes) {
    CheckTag(name, attributes);
    if (layout == Indented) {
        LineEnd();
        Tabs(openElements.size());
    } else if (layout == OneTagPerLine) {
        LineEnd();
    }
    std::string tag = "<";
    tag.append(name.begin, name.Size());
    for (const auto& attribute : attributes) {
        tag += ' ';
        tag += attribute.first.CStr();
        tag += "=\"";
        AppendAttributeValue(tag, attribute.second);
        tag += '"';
    }
    tag += '>';
    Write(tag);
    openElements.emplace_back(name.begin, name.Size());
    lastWritten = StartTag;
}

void XMLWriter::Text(ConstData text) {
    if ((layout == Indented || layout == OneTagPerLine) && lastWritten == EndTag)
        LineEnd();
    // Runs of bytes that need no escape are passed on as they are.
    const char* run = text.begin;
    for (const char* p = text.begin; p != text.end; ++p) {
        unsigned char byte = static_cast<unsigned char>(*p);
        const char* escape = nullptr;
        char reference[7];
        if (byte == '&') {
            escape = "&amp;";
        } else if (byte == '<') {
            escape = "&lt;";
        } else if (byte == '>') {
            escape = "&gt;";
        } else if (byte >= 0x80) {
            reference[0] = '&';
            reference[1] = '#';
            reference[2] = 'x';
            reference[3] = Ascii::HexDigitCharacter(byte >> 4);
            reference[4] = Ascii::HexDigitCharacter(byte);
            reference[5] = ';';
            reference[6] = 0;
            escape = reference;
        }
        if (escape) {
            Write(run, p);
            Write(escape, escape + std::char_traits<char>::length(escape));
            run = p + 1;
        }
    }
    Write(run, text.end);
    lastWritten = TextWritten;
}

void XMLWriter::EndElement() {
    if (openElements.empty())
        return;
    if (lastWritten == EndTag) {
        if (layout == Indented) {
            LineEnd();
            Tabs(openElements.size() - 1);
        } else if (layout == OneTagPerLine) {
            LineEnd();
        }
    }
    std::string tag = "</";
    tag += openElements.back();
    tag += '>';
    Write(tag);
    openElements.pop_back();
    lastWritten = EndTag;
}

void XMLWriter::EndDocument() {
    while (!openElements.empty())
        EndElement();
    output->EndLines(0);
}

void XMLWriter::Write(const std::string& piece) {
    Write(piece.data(), piece.data() + piece.size());
}

void XMLWriter::Write(const char* begin, const char* end) {
    if (begin != end)
        output->LineText(begin, end);
}

void XMLWriter::LineEnd() {
    output->LineEnd(0, 0);
}

void XMLWriter::Tabs(size_t count) {
    static const char tabs[] = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    while (count) {
        size_t n = count < 16 ? count : 16;
        Write(tabs, tabs + n);
        count -= n;
    }
}
