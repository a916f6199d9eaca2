// Prints the 80x30 characters of a screenshot of the window (a PPM on standard input) as 30
// lines; a cell that shows no glyph in green on black prints as a zero byte.
//
//     decode_screen [LEFT TOP SCALE]
//
// LEFT, TOP and SCALE place the 640x480 picture in a larger screenshot (full screen); the exit
// code is then 3 when anything outside the picture is not black.

#include <cstdio>
#include <iostream>
#include <string>

#include "tests/window/screen_decoder.h"

int main(int argc, char** argv) {
    window_test::Layout layout;
    if (argc == 4) {
        layout = {std::stoi(argv[1]), std::stoi(argv[2]), std::stoi(argv[3])};
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: decode_screen [LEFT TOP SCALE] < screenshot.ppm\n");
        return 2;
    }
    const std::optional<window_test::Picture> picture = window_test::read_ppm(std::cin);
    if (!picture) {
        std::fprintf(stderr, "decode_screen: standard input is no binary PPM picture\n");
        return 2;
    }
    const bool exact_fit = argc == 1;
    if (exact_fit && (picture->width != 640 || picture->height != 480)) {
        std::fprintf(stderr, "decode_screen: the picture is %dx%d, not 640x480\n", picture->width,
                     picture->height);
        return 2;
    }
    for (const std::string& line : window_test::decode_cells(*picture, layout)) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
    if (!exact_fit && window_test::pixels_outside_not(*picture, layout) != 0) return 3;
    return 0;
}
