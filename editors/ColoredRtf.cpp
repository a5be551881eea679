#include "editors/ColoredRtf.h"

#include <algorithm>
#include <cstdio>

namespace {

void AppendNumber(std::string& out, const char* word, long value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "\\%s%ld", word, value);
    out += buffer;
}

// A table of distinct values, each index its first position.
template <class Value> int IndexOf(std::vector<Value>& table, const Value& value) {
    auto found = std::find(table.begin(), table.end(), value);
    if (found != table.end())
        return static_cast<int>(found - table.begin());
    table.push_back(value);
    return static_cast<int>(table.size() - 1);
}

void AppendFaceName(std::string& out, const std::string& face) {
    char buffer[8];
    for (unsigned char c : face) {
        if (c == '\\' || c == '{' || c == '}' || c == ';' || c >= 0x80 || c < 0x20) {
            std::snprintf(buffer, sizeof buffer, "\\'%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
}

void AppendCharacter(std::string& out, wchar_t c) {
    switch (c) {
    case L'\r':
        out += "\\par\n";
        return;
    case L'\t':
        out += "\\tab ";
        return;
    case L'\\':
    case L'{':
    case L'}':
        out += '\\';
        out += static_cast<char>(c);
        return;
    default:
        break;
    }
    if (c >= 0x20 && c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    // Signed 16-bit, with "?" as the character that readers without Unicode
    // show instead.
    AppendNumber(out, "u", static_cast<short>(c));
    out += '?';
}

} // namespace

std::string ColoredRtf(const std::wstring& text, const std::vector<ColorRun>& runs, const TextStyleArray& scheme,
                       unsigned codePage) {
    std::vector<std::string> faces;
    std::vector<std::uint32_t> colours;
    int faceOf[TextStyleArray::Count];
    int textColourOf[TextStyleArray::Count];
    int backgroundOf[TextStyleArray::Count];
    for (int i = 0; i < TextStyleArray::Count; ++i) {
        const TextStyle& style = scheme.At(i);
        faceOf[i] = IndexOf(faces, style.face);
        textColourOf[i] = IndexOf(colours, style.text) + 1;
        backgroundOf[i] = IndexOf(colours, style.background) + 1;
    }

    std::string out;
    out.reserve(text.size() + text.size() / 2 + 512);
    out += "{\\rtf1\\ansi";
    AppendNumber(out, "ansicpg", static_cast<long>(codePage));
    out += "\\deff0\\uc1{\\fonttbl";
    for (size_t i = 0; i < faces.size(); ++i) {
        out += "{";
        AppendNumber(out, "f", static_cast<long>(i));
        out += "\\fnil ";
        AppendFaceName(out, faces[i]);
        out += ";}";
    }
    out += "}{\\colortbl;";
    for (std::uint32_t colour : colours) {
        AppendNumber(out, "red", colour & 0xFF);
        AppendNumber(out, "green", (colour >> 8) & 0xFF);
        AppendNumber(out, "blue", (colour >> 16) & 0xFF);
        out += ';';
    }
    out += "}\n";

    // Only what differs from the character before is written.
    struct Look {
        int face, size, text, background;
        bool bold, italic;
    } look = {-1, -1, -1, -1, false, false};
    int current = -1;
    auto switchTo = [&](int index) {
        if (index == current)
            return;
        const TextStyle& style = scheme.At(index);
        Look next = {faceOf[index],       style.size / 20 * 2, textColourOf[index],
                     backgroundOf[index], style.bold,          style.italic};
        if (current < 0)
            out += "\\plain\\protect";
        current = index;
        if (next.face != look.face)
            AppendNumber(out, "f", next.face);
        if (next.size != look.size)
            AppendNumber(out, "fs", next.size);
        if (next.text != look.text)
            AppendNumber(out, "cf", next.text);
        if (next.background != look.background)
            AppendNumber(out, "highlight", next.background);
        if (next.bold != look.bold)
            out += next.bold ? "\\b" : "\\b0";
        if (next.italic != look.italic)
            out += next.italic ? "\\i" : "\\i0";
        out += ' ';
        look = next;
    };

    size_t position = 0;
    auto copyUpTo = [&](size_t end, int style) {
        end = std::min(end, text.size());
        if (position >= end)
            return;
        switchTo(style);
        for (; position < end; ++position)
            AppendCharacter(out, text[position]);
    };
    for (const ColorRun& run : runs) {
        copyUpTo(static_cast<size_t>(std::max(run.begin, 0)), 0);
        copyUpTo(static_cast<size_t>(std::max(run.end, 0)), run.style);
    }
    copyUpTo(text.size(), 0);
    // The last paragraph mark of a document read whole ends its last
    // paragraph; a text that ends with a line break needs one more.
    if (!text.empty() && text.back() == L'\r')
        out += "\\par\n";
    out += "}";
    return out;
}
