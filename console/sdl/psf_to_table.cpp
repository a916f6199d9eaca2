// Build-time tool: reads a gzip-compressed PSF1 console font of 8x16 glyphs (Debian's
// console-data default8x16.psf.gz, the IBM VGA font in code page 437 order) and writes a C++
// source file with its first 256 glyphs and the font's Unicode table.
//
//     psf_to_table FONT.psf.gz OUTPUT.cpp

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint8_t psf1_magic0 = 0x36;
constexpr std::uint8_t psf1_magic1 = 0x04;
constexpr std::uint8_t psf1_mode_512 = 0x01;
constexpr std::uint8_t psf1_mode_has_table = 0x02;
constexpr std::uint8_t psf1_mode_has_sequences = 0x04;
constexpr std::uint16_t psf1_separator = 0xFFFF;
constexpr std::uint16_t psf1_start_sequence = 0xFFFE;
constexpr int glyph_rows = 16;
constexpr int glyphs_used = 256;

bool read_gzip(const char* path, std::vector<std::uint8_t>& bytes) {
    gzFile file = gzopen(path, "rb");
    if (file == nullptr) return false;
    std::array<std::uint8_t, 4096> buffer{};
    for (;;) {
        const int n = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (n < 0) {
            gzclose(file);
            return false;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
    }
    return gzclose(file) == Z_OK;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "psf_to_table: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: psf_to_table FONT.psf.gz OUTPUT.cpp");
    std::vector<std::uint8_t> psf;
    if (!read_gzip(argv[1], psf)) return fail(std::string("cannot read ") + argv[1]);
    if (psf.size() < 4 || psf[0] != psf1_magic0 || psf[1] != psf1_magic1) {
        return fail(std::string(argv[1]) + " is not a PSF1 font");
    }
    const std::uint8_t mode = psf[2];
    const int char_size = psf[3];
    const int glyph_count = (mode & psf1_mode_512) ? 512 : 256;
    if (char_size != glyph_rows) return fail("the font's glyphs are not 16 rows high");
    const std::size_t table_start = 4 + static_cast<std::size_t>(glyph_count * char_size);
    if (psf.size() < table_start) return fail("the font file is cut short");

    // Unicode table: per glyph, 16-bit little-endian code points up to 0xFFFF; sequences
    // (after 0xFFFE) describe combined characters and are skipped.
    std::map<std::uint32_t, int> glyph_of_code_point;
    if (mode & (psf1_mode_has_table | psf1_mode_has_sequences)) {
        int glyph = 0;
        bool in_sequence = false;
        for (std::size_t i = table_start; i + 1 < psf.size() && glyph < glyph_count; i += 2) {
            const auto value = static_cast<std::uint16_t>(psf[i] | (psf[i + 1] << 8));
            if (value == psf1_separator) {
                ++glyph;
                in_sequence = false;
            } else if (value == psf1_start_sequence) {
                in_sequence = true;
            } else if (!in_sequence && glyph < glyphs_used) {
                glyph_of_code_point.emplace(value, glyph);  // the first glyph listed wins
            }
        }
    }

    std::ofstream out(argv[2]);
    out << "// Generated at build time by psf_to_table from " << argv[1] << ". Do not edit.\n"
        << "// The font is covered by the GNU GPL version 2 (Debian console-data).\n"
        << "#include \"console/sdl/vga_font.h\"\n\n"
        << "namespace console::sdl {\n\n"
        << "const std::array<Glyph, 256> vga_glyphs{{\n";
    char text[16];
    for (int g = 0; g < glyphs_used; ++g) {
        out << "    {{";
        for (int row = 0; row < glyph_rows; ++row) {
            std::snprintf(text, sizeof text, "0x%02X",
                          psf[4 + static_cast<std::size_t>(g * char_size + row)]);
            out << (row ? ", " : "") << text;
        }
        std::snprintf(text, sizeof text, "0x%02X", g);
        out << "}},  // " << text << "\n";
    }
    out << "}};\n\n"
        << "const std::array<CodePointGlyph, " << glyph_of_code_point.size()
        << "> code_point_glyphs{{\n";
    for (const auto& [code_point, glyph] : glyph_of_code_point) {
        std::snprintf(text, sizeof text, "0x%04X", code_point);
        out << "    {" << text << ", ";
        std::snprintf(text, sizeof text, "0x%02X", glyph);
        out << text << "},\n";
    }
    out << "}};\n\n"
        << "const std::span<const CodePointGlyph> unicode_glyphs{code_point_glyphs};\n\n"
        << "}  // namespace console::sdl\n";
    out.close();
    if (!out) return fail(std::string("cannot write ") + argv[2]);
    return 0;
}
