// The information screen: a request for a contribution and the maker's contact lines.
#include "menu/menu.h"
#include "platform/keyboard.h"
#include "shell/contact_lines.h"
#include "shell/program.h"

namespace {

constexpr char request_1[] = "  If you find this  program of any utility  ";
constexpr char request_2[] = "you could send 10$ to the following address:";
constexpr char contact_request[] = "   For an eventual communication contact    ";
static_assert(sizeof(request_1) == 45 && sizeof(request_2) == 45 && sizeof(contact_request) == 45);
static_assert(sizeof(contact_name) == 45 && sizeof(contact_street) == 45 &&
              sizeof(contact_city) == 45 && sizeof(contact_email) == 45);

} // namespace

const info_line info_lines[info_line_count] = {
    {10, request_1},    {11, request_2},       {12, contact_name},  {13, contact_street},
    {14, contact_city}, {17, contact_request}, {18, contact_email},
};

void show_info_screen() {
    // Polls, writing the lines again between polls, until a key comes; the key is dropped.
    while (read_key(read_key_poll) == key_none && !input_ended())
        for (const info_line& line : info_lines) {
            set_text_position(line.row, info_column);
            out_text(line.text);
        }
}
