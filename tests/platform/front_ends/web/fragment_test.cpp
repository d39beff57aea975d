// The page's address fragment: the PC it starts and the keys it types.
#include <gtest/gtest.h>

#include <string>

#include "platform/front_ends/web/fragment.h"
#include "platform/video.h"

namespace {

// Runs parse_fragment over tables of address fragments and checks the PC configuration, keys,
// error and adapter name it returns. The text is split at '&' into names and values, with or
// without a leading '#'; the last value of a repeated name counts, and unknown names are passed
// over even if their percent codes are broken. Adapter names match in either case, and without one
// the PC is a VGA with 256 KB. A second argument of false leaves the keys unread.
TEST(fragment, names_the_pc_and_the_keys) {
    struct case_ {
        const char* fragment;
        int16_t adapter;
        int16_t memory_kb;
        int16_t start_mode;
        // This is a std::string and not a char pointer because "%00x" decodes to a zero byte
        // followed by x, and a C string would end before the x.
        std::string keys;
    } cases[] = {
        {"", adapter_vga, 256, 3, ""},
        {"#", adapter_vga, 256, 3, ""},
        {"#adapter=ega", adapter_ega, 256, 3, ""},
        {"adapter=ega", adapter_ega, 256, 3, ""},
        {"#adapter=ega64", adapter_ega, 64, 3, ""},
        {"#adapter=cga", adapter_cga, 16, 3, ""},
        {"#adapter=mcga", adapter_mcga, 64, 3, ""},
        {"#adapter=hercules", adapter_hercules, 64, 7, ""},
        {"#adapter=mono", adapter_monochrome, 4, 7, ""},
        {"#keys=e1001%0D%0Dq", adapter_vga, 256, 3, "e1001\r\rq"},
        {"#adapter=cga&keys=f80%0d", adapter_cga, 16, 3, "f80\r"},
        {"#keys=%1B%5BB%0D&adapter=hercules", adapter_hercules, 64, 7, "\x1b[B\r"},
        {"#keys=%C3%AB", adapter_vga, 256, 3, "\xc3\xab"},
        {"#keys=a+b", adapter_vga, 256, 3, "a+b"},
        {"#keys=%00x", adapter_vga, 256, 3, std::string("\0x", 2)},
        {"#keys=", adapter_vga, 256, 3, ""},
        {"#keys=a&keys=b", adapter_vga, 256, 3, "b"},
        {"#adapter=cga&adapter=ega", adapter_ega, 256, 3, ""},
        {"#zoom=2&adapter=ega&&x", adapter_ega, 256, 3, ""},
        {"#other=%zz&keys=i", adapter_vga, 256, 3, "i"},
        {"#adapter=VGA", adapter_vga, 256, 3, ""},
        {"#adapter=Hercules", adapter_hercules, 64, 7, ""},
        {"#adapter=EGA64", adapter_ega, 64, 3, ""},
    };
    // Percent codes take hex digits in either case (%0D and %0d both give CR), and a '+' stays a
    // '+' instead of becoming a blank.
    for (const case_& c : cases) {
        web_start start = parse_fragment(c.fragment);
        EXPECT_EQ(start.error, "") << c.fragment;
        EXPECT_EQ(start.config.adapter, c.adapter) << c.fragment;
        EXPECT_EQ(start.config.memory_kb, c.memory_kb) << c.fragment;
        EXPECT_EQ(start.config.start_mode, c.start_mode) << c.fragment;
        EXPECT_EQ(start.keys, c.keys) << c.fragment;
    }
}

// An adapter given as empty is an error, unlike one not given at all. A value ends at the '&', so
// in "1%0&adapter=ega" the code has one digit only. After an error the configuration is the
// default VGA without keys, even where a valid adapter follows.
TEST(fragment, says_what_is_wrong_and_starts_nothing_odd) {
    struct case_ {
        const char* fragment;
        const char* error;
    } cases[] = {
        {"#adapter=VGA2", "There is no adapter \"VGA2\"; there are vga, ega, ega64, cga, mcga, "
                          "hercules, mono."},
        {"#adapter=", "There is no adapter \"\"; there are vga, ega, ega64, cga, mcga, hercules, "
                      "mono."},
        {"#keys=1%0&adapter=ega", "A '%' in \"keys\" is not followed by two hex digits."},
        {"#keys=%", "A '%' in \"keys\" is not followed by two hex digits."},
        {"#adapter=e%g1", "A '%' in \"adapter\" is not followed by two hex digits."},
    };
    for (const case_& c : cases) {
        web_start start = parse_fragment(c.fragment);
        EXPECT_EQ(start.error, c.error) << c.fragment;
        EXPECT_EQ(start.config.adapter, adapter_vga) << c.fragment;
        EXPECT_EQ(start.keys, "") << c.fragment;
    }
}

// The name is kept apart from the configuration: "#adapter=ega&keys=%" has an error and a VGA
// configuration, yet the name is still "ega". It comes in the lower-case spelling of the list, and
// an unknown name falls back to "vga".
TEST(fragment, names_the_pc_for_the_list_even_with_a_fault) {
    struct case_ {
        const char* fragment;
        const char* adapter;
    } cases[] = {
        {"", "vga"},
        {"#adapter=EGA", "ega"},
        {"#adapter=vga&adapter=cga", "cga"},
        {"#adapter=cga&adapter=Hercules", "hercules"},
        {"#adapter=nonesuch", "vga"},
        {"#adapter=ega&keys=%", "ega"},
        {"#keys=%zz&adapter=Cga", "cga"},
    };
    for (const case_& c : cases)
        EXPECT_STREQ(parse_fragment(c.fragment).adapter, c.adapter) << c.fragment;
}

// With the keys left out, a broken percent code in them is no error, and the adapter beside them
// still takes effect.
TEST(fragment, a_start_without_keys_reads_none_of_them) {
    struct case_ {
        const char* fragment;
        int16_t adapter;
    } cases[] = {
        {"#keys=e12%G1", adapter_vga},
        {"#adapter=ega&keys=%", adapter_ega},
        {"#keys=e1001%0D&adapter=cga", adapter_cga},
    };
    for (const case_& c : cases) {
        web_start start = parse_fragment(c.fragment, false);
        EXPECT_EQ(start.error, "") << c.fragment;
        EXPECT_EQ(start.keys, "") << c.fragment;
        EXPECT_EQ(start.config.adapter, c.adapter) << c.fragment;
    }
    // Leaving the keys out does not silence the check of the adapter name.
    EXPECT_EQ(
        parse_fragment("#adapter=nonesuch&keys=e", false).error,
        "There is no adapter \"nonesuch\"; there are vga, ega, ega64, cga, mcga, hercules, mono.");
}

} // namespace
