#include "editors/controls/NamedColors.h"

namespace {

const NamedColor colors[NamedColorCount] = {
    {"Aquamarine", 0xD4FF7F}, {"Black", 0x000000},     {"Blue", 0xFF0000},      {"Cyan", 0xFFFF00},
    {"Dark green", 0x006400}, {"Dark blue", 0x8B0000}, {"Dark gray", 0xA9A9A9}, {"Green", 0x00FF00},
    {"Light gray", 0xD3D3D3}, {"Magenta", 0xFF00FF},   {"Maroon", 0x000080},    {"Olive", 0x008080},
    {"Orange", 0x3296FF},     {"Purple", 0x800080},    {"Red", 0x0000FF},       {"Teal", 0x808000},
    {"White", 0xFFFFFF},      {"Yellow", 0x00FFFF},
};

} // namespace

const NamedColor* NamedColors() {
    return colors;
}
