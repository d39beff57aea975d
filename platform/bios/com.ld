/* NUMWORDS.COM: one flat image loaded at offset 0x100 of its segment; .bss and the stack
   follow it in the same 64 KB. */
OUTPUT_FORMAT(binary)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
    . = 0x100;
    .text : { KEEP(*(.text.start)) *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .data : { *(.data .data.*) }
    .init_array : { *(.init_array .init_array.*) *(.ctors .ctors.*) }
    __image_end = .;
    .bss (NOLOAD) : { __bss_start = .; *(.bss .bss.*) *(COMMON) __bss_end = .; }
    /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.init_array) == 0, "static constructors would never run in the .COM")
ASSERT(__image_end - 0x100 <= 48 * 1024, "NUMWORDS.COM has grown past 48 KB")
ASSERT(__bss_end <= 0xF000, "code, data and .bss leave under 4 KB for the stack")
