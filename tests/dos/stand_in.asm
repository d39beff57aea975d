; A DOS of the tests' own, for running a .COM program on the BIOSes of other PC emulators
; (QEMU's SeaBIOS, Bochs' BIOS) from a 1.44 MB floppy image: this boot sector and body, then the
; program's bytes from sector 1 + BODY_SECTORS on. It loads the program at offset 100h of a
; PSP segment, gives it the INT 21h functions it calls (09h, 25h, 30h, 35h, 3Fh, 40h, 44h, 4Ch,
; and INT 20h), and reports on the debug port (E9h) in records of \x01 ... \n:
;   \x01BOOT\n                 the stand-in runs, the program about to start
;   \x01WAIT n TTTT\n          the program waits for a key for the n-th time (n from 1), the
;                              screen copied to SNAPSHOT_SEGMENT; TTTT the keyboard ring's tail
;   \x01EXIT ss\n              the program ended with status ss (hexadecimal), the PC's state
;                              copied to AFTER_SEGMENT (the one before the start in BEFORE_SEGMENT)
;   \x01CALL xxxx\n            an INT 21h function (AX) the stand-in does not give
; Everything else on E9h is the program's standard output and error, as if redirected to a file.
; After each record but BOOT it stops Bochs (`xchg bx, bx`, its magic breakpoint; nothing on
; other PCs), so that Bochs' debugger can read memory and type keys there.
;
; The screen copy is that of the DOSBox tests' FEED.COM (the snapshot_header of
; tests/dos/helpers.h, then the video memory), the fonts at FONTS_SEGMENT those of DUMP.COM
; (FONTS.BIN), so that the tests read both back the same way.
        cpu     386
        bits    16
        org     7C00h

BODY_SECTORS     equ 8           ; the body, after the boot sector
COM_SECTORS      equ 127         ; read whatever the program's size: 65024 bytes
PSP_SEGMENT      equ 1000h
MEMORY_TOP       equ 3000h       ; PSP word 2 unless the tests say: a block of 128 KB
SNAPSHOT_SEGMENT equ 3000h       ; up to 804 + 4 * 38400 bytes
FONTS_SEGMENT    equ 6000h       ; 11776 bytes
BEFORE_SEGMENT   equ 6400h       ; the machine state records, 864 bytes each
AFTER_SEGMENT    equ 6440h
HEADER_SIZE      equ 804         ; sizeof(snapshot_header)

; The machine state record.
STATE_MAGIC      equ 0           ; "NWBS"
STATE_STATUS     equ 4
STATE_CURSOR     equ 5           ; the CRT controller's cursor start and end lines
STATE_BDA_49     equ 8           ; 0040:0049 to 0040:0066, 30 bytes
STATE_BDA_84     equ 38          ; 0040:0084 to 0040:008A, 7 bytes
STATE_KEYS       equ 45          ; the keyboard buffer's bytes from its head to its tail
STATE_VECTORS    equ 48          ; INT 1Bh, 23h, 09h, 10h
STATE_ATTRIBUTES equ 64          ; the attribute controller's registers 0 to 14h
STATE_DAC        equ 96          ; 768 bytes
STATE_SIZE       equ 864

; The video cards' ports, registers and memory, as NUMWORDS.COM names them
; (platform/bios/vga_registers.h, written out for NASM while building).
%include "vga_registers.inc"

; ---------------------------------------------------------------------------------------------
; The boot sector: loads the body and the program, then runs the body.
boot:
        cli
        xor     ax, ax
        mov     ds, ax
        mov     es, ax
        mov     ss, ax
        mov     sp, 7C00h
        sti
        cld
        mov     [drive], dl
        mov     ax, 1
        mov     bx, body
        mov     cx, BODY_SECTORS
        call    read_sectors
        mov     ax, PSP_SEGMENT + 10h
        mov     es, ax
        mov     ax, 1 + BODY_SECTORS
        xor     bx, bx
        mov     cx, COM_SECTORS
        call    read_sectors
        jmp     body_main

; Reads CX sectors from sector AX (counted from 0) on to ES:BX.
read_sectors:
        push    ax
        push    cx
        xor     dx, dx
        mov     cx, 18
        div     cx                      ; AX: track of both heads, DX: sector - 1
        mov     cl, dl
        inc     cl
        mov     dh, al
        and     dh, 1                   ; head
        shr     ax, 1
        mov     ch, al                  ; cylinder
        mov     dl, [drive]
        mov     si, 5                   ; tries
.try:   mov     ax, 0201h
        int     13h
        jnc     .read
        xor     ax, ax
        int     13h
        dec     si
        jnz     .try
        mov     si, boot_failed
        call    log
        cli
        hlt
.read:  pop     cx
        pop     ax
        inc     ax
        add     bx, 512
        loop    read_sectors
        ret

drive:  db      0
boot_failed:
        db      1, "BOOT FAILED", 10, 0

; The INT 10h calls that set the start state, each its AX and BX, ended by AX = 0; the tests
; write them here into the image.
        times   1BEh - ($ - $$) db 0
block_paragraphs:                       ; the program's block from the PSP on, in paragraphs
        dw      MEMORY_TOP - PSP_SEGMENT
start_calls:
        times   16 dw 0

        times   510 - ($ - $$) db 0
        dw      0AA55h

; ---------------------------------------------------------------------------------------------
; The body.
body:
body_main:
        mov     si, start_calls
.start: lodsw
        test    ax, ax
        jz      .started
        mov     bx, [si]
        add     si, 2
        push    si
        int     10h
        pop     si
        jmp     .start
.started:
        call    copy_fonts
        ; The vectors the stand-in gives.
        cli
        mov     word [21h * 4], int21
        mov     word [21h * 4 + 2], 0
        mov     word [20h * 4], int20
        mov     word [20h * 4 + 2], 0
        mov     word [22h * 4], terminated
        mov     word [22h * 4 + 2], 0
        mov     word [23h * 4], int23
        mov     word [23h * 4 + 2], 0
        mov     word [24h * 4], int24
        mov     word [24h * 4 + 2], 0
        mov     eax, [16h * 4]
        mov     [previous_int16], eax
        mov     word [16h * 4], int16
        mov     word [16h * 4 + 2], 0
        sti
        mov     ax, BEFORE_SEGMENT      ; the state the program starts in
        call    record_state
        ; The PSP.
        mov     ax, PSP_SEGMENT
        mov     es, ax
        xor     di, di
        xor     ax, ax
        mov     cx, 128
        rep stosw
        mov     word [es:0], 20CDh      ; int 20h
        mov     ax, [block_paragraphs]
        add     ax, PSP_SEGMENT
        mov     [es:2], ax
        mov     eax, [22h * 4]
        mov     [es:0Ah], eax
        mov     eax, [23h * 4]
        mov     [es:0Eh], eax
        mov     eax, [24h * 4]
        mov     [es:12h], eax
        mov     word [es:2Ch], 0        ; no environment
        mov     byte [es:80h], 0        ; an empty command tail
        mov     byte [es:81h], 0Dh
        mov     si, boot_record
        call    log
        ; The program, as DOS starts a .COM.
        cli
        mov     ax, PSP_SEGMENT
        mov     ds, ax
        mov     es, ax
        mov     ss, ax
        mov     sp, 0FFFEh
        mov     word [0FFFEh], 0
        sti
        xor     ax, ax
        xor     bx, bx
        mov     cx, 00FFh
        mov     dx, PSP_SEGMENT
        xor     si, si
        xor     di, di
        xor     bp, bp
        push    ds
        push    word 100h
        retf

boot_record:
        db      1, "BOOT", 10, 0

; ---------------------------------------------------------------------------------------------
; DOS.

int20:
        xor     al, al
        jmp     terminate

int23:  ; DOS's own break handler ends the program
        mov     al, 0
        jmp     terminate

int24:  ; critical errors fail the call
        mov     al, 3
        iret

int21:
        sti
        cld
        cmp     ah, 09h
        je      write_dollar_string
        cmp     ah, 25h
        je      set_vector
        cmp     ah, 30h
        je      dos_version
        cmp     ah, 35h
        je      get_vector
        cmp     ah, 3Fh
        je      read_handle
        cmp     ah, 40h
        je      write_handle
        cmp     ah, 44h
        je      ioctl
        cmp     ah, 4Ch
        je      terminate
        cmp     ah, 00h
        je      int20
        ; Anything else is named on the log and fails.
        push    si
        mov     si, call_record
        call    log
        call    log_hex_word
        mov     si, end_record
        call    log
        pop     si
        mov     ax, 1                   ; invalid function
        jmp     fail

call_record:
        db      1, "CALL ", 0
end_record:
        db      10, 0

succeed:
        clc
        retf    2
fail:
        stc
        retf    2

; AH=09h: DS:DX up to "$" to standard output.
write_dollar_string:
        push    si
        mov     si, dx
.next:  lodsb
        cmp     al, '$'
        je      .done
        out     0E9h, al
        jmp     .next
.done:  pop     si
        mov     al, '$'
        jmp     succeed

; AH=25h: INT AL's vector set to DS:DX.
set_vector:
        push    bx
        push    es
        xor     bx, bx
        mov     es, bx
        mov     bl, al
        shl     bx, 2
        cli
        mov     [es:bx], dx
        mov     [es:bx + 2], ds
        sti
        pop     es
        pop     bx
        jmp     succeed

; AH=35h: INT AL's vector in ES:BX.
get_vector:
        push    ds
        xor     bx, bx
        mov     ds, bx
        mov     bl, al
        shl     bx, 2
        les     bx, [bx]
        pop     ds
        jmp     succeed

; AH=30h: DOS 5.0.
dos_version:
        mov     ax, 0005h
        xor     bx, bx
        xor     cx, cx
        jmp     succeed

; AH=3Fh: reads CX bytes from handle BX to DS:DX. Standard input is the keyboard: a line of
; keys (not echoed), its Enter as CR LF.
read_handle:
        test    bx, bx
        jnz     bad_handle
        push    cx
        push    di
        push    es
        push    ds
        pop     es
        mov     di, dx
        xor     bx, bx                  ; bytes read
.key:   cmp     bx, cx
        jae     .done
        xor     ah, ah
        int     16h
        stosb
        inc     bx
        cmp     al, 0Dh
        jne     .key
        cmp     bx, cx
        jae     .done
        mov     al, 0Ah
        stosb
        inc     bx
.done:  mov     ax, bx
        xor     bx, bx
        pop     es
        pop     di
        pop     cx
        jmp     succeed

bad_handle:
        mov     ax, 6
        jmp     fail

; AH=40h: writes CX bytes of DS:DX to handle BX; standard output and error go to the log.
write_handle:
        cmp     bx, 1
        jb      bad_handle
        cmp     bx, 2
        ja      bad_handle
        push    si
        push    cx
        mov     si, dx
        jcxz    .done
.next:  lodsb
        out     0E9h, al
        loop    .next
.done:  pop     cx
        pop     si
        mov     ax, cx
        jmp     succeed

; AH=44h: AL=0 gets the device information of handle BX, AL=1 sets it from DL. Handles 0 to 2
; are the console: a character device, standard input and output.
ioctl:
        cmp     bx, 2
        ja      bad_handle
        cmp     al, 1
        ja      .bad
        je      .set
        mov     dx, 80D3h
        mov     ax, dx
        jmp     succeed
.set:   xor     ax, ax
        jmp     succeed
.bad:   mov     ax, 1
        jmp     fail

; AH=4Ch (and INT 20h, function 00h): the program ends with status AL. DOS puts back the
; break and critical error vectors of the PSP; the state is recorded and the stand-in halts.
terminate:
        cli
        xor     bx, bx
        mov     ds, bx
        mov     ss, bx
        mov     sp, 7C00h
        sti
        cld
        mov     [exit_status], al
        mov     bx, PSP_SEGMENT
        mov     es, bx
        mov     ebx, [es:0Eh]
        mov     [23h * 4], ebx
        mov     ebx, [es:12h]
        mov     [24h * 4], ebx
        mov     eax, [previous_int16]   ; the keyboard BIOS as it was found
        mov     [16h * 4], eax
        mov     ax, AFTER_SEGMENT
        call    record_state
        mov     si, exit_record
        call    log
        mov     al, [exit_status]
        call    log_hex_byte
        mov     si, end_record
        call    log
        xchg    bx, bx
terminated:
        cli
        hlt
        jmp     terminated

exit_status:
        db      0
exit_record:
        db      1, "EXIT ", 0

; ---------------------------------------------------------------------------------------------
; The keyboard BIOS, watched: after a key was taken, the first call to wait for a key that
; finds none waiting, or the second such call to look for one, is where the program waits. (A
; program that polls may look once before it draws: the information screen does.)

int16:
        cmp     ah, 00h
        je      .read
        cmp     ah, 10h
        je      .read
        cmp     ah, 01h
        je      .look
        cmp     ah, 11h
        je      .look
.chain: jmp     far [cs:previous_int16]
.look:  call    at_call
        jmp     .chain
.read:  call    at_call
        pushf
        call    far [cs:previous_int16]
        mov     byte [cs:armed], 1
        mov     byte [cs:looks], 0
        iret                            ; the caller's flags: no flags come with a key

at_call:
        cmp     byte [cs:armed], 0
        je      .done
        push    ax
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     ax, [1Ah]
        cmp     ax, [1Ch]
        pop     ds
        pop     ax
        jne     .done                   ; a key waits
        cmp     ah, 01h
        je      .look
        cmp     ah, 11h
        jne     .wait
.look:  inc     byte [cs:looks]
        cmp     byte [cs:looks], 2
        jb      .done
.wait:  mov     byte [cs:armed], 0
        pushad
        push    ds
        push    es
        xor     ax, ax
        mov     ds, ax
        cld
        call    take_snapshot
        inc     word [waits]
        mov     si, wait_record
        call    log
        mov     ax, [waits]
        call    log_decimal
        mov     al, ' '
        out     0E9h, al
        push    ds
        mov     ax, 40h
        mov     ds, ax
        mov     ax, [1Ch]
        pop     ds
        call    log_hex_word
        mov     si, end_record
        call    log
        xchg    bx, bx
        pop     es
        pop     ds
        popad
.done:  ret

armed:  db      1
looks:  db      0                       ; calls to look for a key that found none since
waits:  dw      0
previous_int16:
        dd      0
wait_record:
        db      1, "WAIT ", 0

; ---------------------------------------------------------------------------------------------
; The screen copy, as FEED.COM takes it on a VGA. DS = 0.

take_snapshot:
        mov     ax, SNAPSHOT_SEGMENT
        mov     es, ax
        xor     di, di
        xor     ax, ax
        mov     cx, HEADER_SIZE / 2
        rep stosw
        mov     dword [es:0], "NWSN"
        mov     al, [449h]
        and     al, 7Fh
        mov     [es:4], al
        mov     edi, SNAPSHOT_SEGMENT * 16 + HEADER_SIZE
        cmp     al, 3
        jbe     .text
        cmp     al, 7
        je      .text
        cmp     al, 6
        jbe     .cga                    ; 4 to 6
        cmp     al, 19
        je      .linear
        jb      .planar
        mov     dx, GRAPHICS_PORT        ; a card's own mode: text unless graphics are shown
        in      al, dx
        mov     bl, al
        mov     al, MISCELLANEOUS_REGISTER
        out     dx, al
        inc     dx
        in      al, dx
        mov     bh, al
        dec     dx
        mov     al, bl
        out     dx, al
        test    bh, GRAPHICS_SHOWN
        jnz     .planar
.text:  mov     word [es:6], 0          ; snapshot_text
        mov     al, [44Ah]
        mov     [es:14], al
        mov     al, [484h]
        inc     al
        mov     [es:15], al
        mul     byte [44Ah]
        shl     ax, 1
        mov     cx, ax
        mov     ax, COLOR_MEMORY_SEGMENT
        cmp     byte [449h], 7
        jne     .copy
        mov     ax, MONO_MEMORY_SEGMENT
        jmp     .copy
.cga:   mov     word [es:6], 1          ; snapshot_cga
        mov     cx, 4000h
        mov     ax, COLOR_MEMORY_SEGMENT
        jmp     .copy
.linear:
        mov     word [es:6], 3          ; snapshot_linear
        mov     cx, 64000
        mov     ax, GRAPHICS_MEMORY_SEGMENT
.copy:  mov     [es:8], cx
        xor     si, si
        call    copy_to_linear
        jmp     .palette
.planar:
        mov     word [es:6], 2          ; snapshot_planar
        mov     cx, 28000
        cmp     byte [es:4], 18
        jne     .not18
        mov     cx, 38400
.not18: cmp     byte [es:4], 14
        jne     .size
        mov     cx, 16000
.size:  mov     [es:12], cx
        movzx   eax, cx
        shl     eax, 2
        mov     [es:8], eax
        mov     dx, GRAPHICS_PORT
        in      al, dx
        push    ax                      ; the graphics controller's index
        mov     al, READ_MAP_REGISTER
        out     dx, al
        inc     dx
        in      al, dx
        push    ax                      ; its read map
        xor     bl, bl
.plane: mov     al, bl
        out     dx, al
        push    cx
        xor     si, si
        mov     ax, GRAPHICS_MEMORY_SEGMENT
        call    copy_to_linear
        pop     cx
        movzx   eax, cx
        add     edi, eax
        inc     bl
        cmp     bl, 4
        jb      .plane
        pop     ax
        out     dx, al
        dec     dx
        pop     ax
        out     dx, al
.palette:
        mov     di, 16
        call    read_dac
        mov     di, 784
        mov     cx, 17
        call    read_attributes
        mov     al, [466h]
        mov     [es:801], al
        ret

; Copies CX bytes from AX:SI to the linear address EDI (EDI kept). ES, DS kept.
copy_to_linear:
        push    ds
        push    es
        push    edi
        mov     ds, ax
        mov     eax, edi
        shr     eax, 4
        mov     es, ax
        and     di, 0Fh
        rep movsb
        pop     edi
        pop     es
        pop     ds
        ret

; The DAC's 768 bytes to ES:DI.
read_dac:
        mov     dx, DAC_READ_INDEX_PORT
        xor     al, al
        out     dx, al
        mov     dx, DAC_DATA_PORT
        mov     cx, 768
        rep insb
        ret

; The attribute controller's registers 0 to 0Fh, then (CX = 17) 12h or (CX = 21) 10h to 14h,
; to ES:DI, the picture kept on.
read_attributes:
        push    bx
        mov     dx, [463h]
        add     dx, INPUT_STATUS_OFFSET ; the input status register
        xor     bl, bl
.next:  in      al, dx
        mov     al, bl
        cmp     cx, 17
        jne     .index
        cmp     bl, 16
        jne     .index
        mov     al, 12h
.index: or      al, ATTRIBUTE_KEEP_PICTURE
        push    dx
        mov     dx, ATTRIBUTE_INDEX_PORT
        out     dx, al
        inc     dx
        in      al, dx
        pop     dx
        stosb
        inc     bl
        cmp     bl, cl
        jb      .next
        in      al, dx
        pop     bx
        ret

; ---------------------------------------------------------------------------------------------
; The fonts, as DUMP.COM writes FONTS.BIN: the ROM's 8 x 8 shapes at F000:FA6E, INT 1Fh's,
; then INT 10h AX=1130h's 8 x 8, 8 x 14 and 8 x 16.

copy_fonts:
        mov     edi, FONTS_SEGMENT * 16
        mov     ax, 0F000h
        mov     si, 0FA6Eh
        mov     cx, 1024
        call    copy_to_linear
        add     edi, 1024
        mov     si, [1Fh * 4]
        mov     ax, [1Fh * 4 + 2]
        mov     cx, 1024
        call    copy_to_linear
        add     edi, 1024
        mov     bh, 3
        mov     cx, 2048
        call    copy_font
        mov     bh, 2
        mov     cx, 3584
        call    copy_font
        mov     bh, 6
        mov     cx, 4096
        call    copy_font
        ret

copy_font:
        push    cx
        push    es
        mov     ax, 1130h
        push    edi
        int     10h
        pop     edi
        mov     si, bp
        mov     ax, es
        pop     es
        pop     cx
        push    cx
        call    copy_to_linear
        pop     cx
        movzx   ecx, cx
        add     edi, ecx
        ret

; ---------------------------------------------------------------------------------------------
; The machine state record to segment AX. DS = 0.

record_state:
        mov     es, ax
        xor     di, di
        xor     ax, ax
        mov     cx, STATE_SIZE / 2
        rep stosw
        mov     dword [es:STATE_MAGIC], "NWBS"
        mov     al, [exit_status]
        mov     [es:STATE_STATUS], al
        mov     dx, [463h]
        in      al, dx
        mov     bl, al                  ; the CRT controller's index
        mov     al, CURSOR_START_REGISTER
        out     dx, al
        inc     dx
        in      al, dx
        mov     [es:STATE_CURSOR], al
        dec     dx
        mov     al, CURSOR_END_REGISTER
        out     dx, al
        inc     dx
        in      al, dx
        mov     [es:STATE_CURSOR + 1], al
        dec     dx
        mov     al, bl
        out     dx, al
        mov     si, 449h
        mov     di, STATE_BDA_49
        mov     cx, 30
        rep movsb
        mov     si, 484h
        mov     di, STATE_BDA_84
        mov     cx, 7
        rep movsb
        mov     al, [41Ch]
        sub     al, [41Ah]
        and     al, 1Fh                 ; the ring is 32 bytes
        mov     [es:STATE_KEYS], al
        mov     eax, [1Bh * 4]
        mov     [es:STATE_VECTORS], eax
        mov     eax, [23h * 4]
        mov     [es:STATE_VECTORS + 4], eax
        mov     eax, [09h * 4]
        mov     [es:STATE_VECTORS + 8], eax
        mov     eax, [10h * 4]
        mov     [es:STATE_VECTORS + 12], eax
        mov     di, STATE_ATTRIBUTES
        mov     cx, 21
        call    read_attributes
        mov     di, STATE_DAC
        call    read_dac
        ret

; ---------------------------------------------------------------------------------------------
; The log on port E9h.

; The 0-ended text at CS:SI.
log:
        push    ax
.next:  mov     al, [cs:si]
        inc     si
        test    al, al
        jz      .done
        out     0E9h, al
        jmp     .next
.done:  pop     ax
        ret

log_hex_word:
        push    ax
        mov     al, ah
        call    log_hex_byte
        pop     ax
log_hex_byte:
        push    ax
        shr     al, 4
        call    .digit
        pop     ax
        push    ax
        and     al, 0Fh
        call    .digit
        pop     ax
        ret
.digit: add     al, '0'
        cmp     al, '9'
        jbe     .out
        add     al, 'A' - '9' - 1
.out:   out     0E9h, al
        ret

log_decimal:
        push    bx
        push    cx
        push    dx
        mov     bx, 10
        xor     cx, cx
.divide:
        xor     dx, dx
        div     bx
        push    dx
        inc     cx
        test    ax, ax
        jnz     .divide
.digits:
        pop     ax
        add     al, '0'
        out     0E9h, al
        loop    .digits
        pop     dx
        pop     cx
        pop     bx
        ret

        times   BODY_SECTORS * 512 - ($ - body) db 0
