// The one interface through which the game reaches the character screen, the keyboard and the
// clock. Rows and columns count from 1. The game never sees how a back end does its work.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int screen_rows = 30;
inline constexpr int screen_columns = 80;
inline constexpr int scroll_bottom_row = 29;  // rows 1-29 scroll; row 30 never does

// Thrown out of any console call when the program is to end: after the end-of-program prompt
// has seen its key, or at once when the window is closed. Nothing in the game catches it.
struct ProgramEnd {
    int exit_code = 0;
};

class Console {
public:
    virtual ~Console() = default;

    // --- Character screen -------------------------------------------------------------------

    // 80 columns by 30 rows of 8x16 cells, all black, cursor at row 1, column 1, no wrap pending.
    virtual void set_screen_mode() = 0;

    // Colour numbers 0-15 of the standard VGA palette for everything printed or cleared later.
    virtual void set_text_color(int foreground, int background) = 0;

    // Fills all 30 rows with the background colour and puts the cursor at row 1, column 1. The
    // colours and a pending wrap stay as they are.
    virtual void clear_screen() = 0;

    // When no wrap is pending, the cursor is past column 1 and a text of `length` characters
    // would run past column 80, makes a line end first.
    virtual void fit_item_on_line(int length) = 0;

    // Prints text at the cursor, one character per cell in the current colours. A character
    // landing in column 80 leaves the cursor there with a wrap pending when it is the last of a
    // text printed without a line end; otherwise it moves the cursor to column 1 of the next row
    // and that move counts as the line end. With a wrap pending, a non-empty text first makes a
    // line end, and the empty text with a line end makes exactly one. A line end on row 29
    // scrolls rows 1-29 up and blanks row 29; row 30 never scrolls.
    virtual void print_item(std::string_view text, bool line_end) = 0;

    // Places the cursor and clears a pending wrap.
    virtual void move_cursor(int row, int column) = 0;

    // The cursor's position; while a wrap is pending, column 1 of the next row (29 at most).
    virtual int cursor_row() const = 0;
    virtual int cursor_column() const = 0;

    // Copies every cell of page `source` to page `destination` (0 is the visible page, 1 the
    // snapshot page). Cursor, colours and the pending wrap are untouched.
    virtual void copy_screen_page(int source, int destination) = 0;

    // --- Presentation -----------------------------------------------------------------------

    // Shows the screen as it stands now and switches automatic presentation off. When automatic
    // presentation was on, returns only once the display side has shown this screen. Every
    // presented frame is a whole screen as it stood at one moment.
    virtual void present_screen() = 0;

    // Switches automatic presentation on: the screen is then shown about every 32 ms.
    virtual void enable_auto_present() = 0;

    // --- Keyboard ---------------------------------------------------------------------------

    // Gives up the rest of the time slice, then takes the oldest entry of the type-ahead buffer:
    // one character, or a zero byte and a scan code for a key without a character; "" when the
    // buffer is empty. Never waits for a key. The buffer holds 15 entries; a press that finds it
    // full is not stored.
    virtual std::string read_typed_key() = 0;

    // Takes the oldest key event, or 0 when there is none: a press gives the key's code (letters
    // 97-122, or 65-90 under Shift or Caps Lock but not both; space 32, Backspace 8, Enter 13,
    // Tab 9, Escape 27; keys without a character 256 or more), a release the negated code. The
    // ring holds 8,191 events; one that finds it full drops the oldest.
    virtual int read_key_event() = 0;

    // Waits for the next key press after the call, whatever the key (a lone modifier too).
    // Leaves both queues untouched.
    virtual void wait_for_keypress() = 0;

    // --- Clock ------------------------------------------------------------------------------

    // The local time of day in seconds since midnight, a whole multiple of `resolution` (the game
    // asks for 0.001). Starts again from 0 at local midnight.
    virtual double seconds_since_midnight(double resolution) = 0;

    // Sleeps until the next of `passes_per_second` passes is due. A call more than 32 ms late
    // starts the due times afresh.
    virtual void pace_loop(int passes_per_second) = 0;

    // --- Program end ------------------------------------------------------------------------

    // Clears row 30 and prints "Press any key to continue" there from column 1, throws away the
    // waiting typed keys, switches automatic presentation on, polls about every 100 ms until a
    // key puts an entry into the type-ahead buffer, then ends the program with exit code 0 by
    // throwing ProgramEnd. The rest of the screen stays as it was.
    [[noreturn]] void end_program_with_prompt() {
        show_end_prompt_and_wait();
        throw ProgramEnd{0};
    }

protected:
    // The prompt and its wait for a typed key, as end_program_with_prompt describes them.
    virtual void show_end_prompt_and_wait() = 0;
};

// --- Text operations (plain functions; bytes, no locale) ------------------------------------

std::string upper_case(std::string_view text);         // a-z become A-Z, other bytes unchanged
std::string trim_left_spaces(std::string_view text);   // code 32 only
std::string trim_right_spaces(std::string_view text);  // code 32 only
bool string_equals(std::string_view a, std::string_view b);        // same length, same bytes
bool string_differs(std::string_view a, std::string_view b);       // not string_equals
int find_substring(std::string_view text, std::string_view word);  // 1-based, 0 when absent
std::string left_part(std::string_view text, int length);          // negative length gives ""
std::string char_from_code(int code);                              // code 0-255
std::string spaces(int count);

// Fills the # fields of `pattern` (each with an optional point and decimals) from left to right
// with `numbers`: right-aligned, space-filled, rounded half up; "0" before the point below 1;
// "-" before the first digit of a negative value; a number too wide for its field is printed
// whole with "%" in front. Other pattern characters are copied.
std::string format_with_pattern(std::string_view pattern, const std::vector<double>& numbers);

}  // namespace console
