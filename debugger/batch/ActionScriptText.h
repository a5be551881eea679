#pragma once
// The text of an action script file as the parser reads it: in the ANSI code
// page. A file that opens with a UTF-8 mark (EF BB BF) or a UTF-16 mark (FF FE
// little-endian, FE FF big-endian) is converted from that encoding without its
// mark; any other file is the code page's bytes as they stand.
#include <cstdint>
#include <string>

struct ActionScriptText {
    // The script in the ANSI code page; characters that the code page cannot
    // show stand as "?" (the script is then refused).
    std::string text;
    // The first line (counted from 1; CR LF, LF and CR end a line) that is
    // malformed in its encoding or holds a character the code page cannot
    // show, with the reason; 0 and empty when the script is sound.
    uint32_t refusedLine = 0;
    std::string refusal;
};

ActionScriptText DecodeActionScript(const std::string& bytes);
