# Writes the PC's code page 437 fonts (8 x 8, 8 x 14, 8 x 16) as C++ tables, from the PSF console
# fonts of Debian's console-setup-linux: Dmitry Bolkhovityanov's VGA fonts, under an MIT-style
# licence (/usr/share/doc/console-setup-linux/copyright.fonts.gz). Each byte's glyph is found
# through a font's Unicode table, by the character code page 437 shows for that byte
# (core/cp437.h): in Uni2-VGA<height> first, then in FullCyrSlav-VGA<height> for the few that
# Uni2 lacks in 8 x 16 (smileys, card suits, half blocks); a character neither has shows blank.
#
# cmake -DFONTS=DIR -DCP437=core/cp437.h -DOUT=file.cpp -P font_table.cmake

foreach(v FONTS CP437 OUT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "font_table.cmake needs -D${v}=...")
  endif()
endforeach()
find_program(GZIP gzip REQUIRED)
set(font_families Uni2 FullCyrSlav)
# Triangles that some fonts know only by their other Unicode names.
set(also_25ba 25b6)
set(also_25c4 25c0)

# The Unicode character of each byte, from the first table in core/cp437.h, read as text: this
# script runs in every build, the web build's too, whose compiler makes WebAssembly: a program
# to read the table would need a second compiler, for this machine, there. A table written in
# another form fails the count of 256 below, not the fonts.
file(READ ${CP437} cp437_source)
string(REGEX MATCH "cp437_unicode\\[256\\] = {[^}]*}" cp437_table "${cp437_source}")
string(REGEX MATCHALL "0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]" cp437_codes "${cp437_table}")
list(LENGTH cp437_codes count)
if(NOT count EQUAL 256)
  message(FATAL_ERROR "${CP437}: expected 256 entries in cp437_unicode, found ${count}")
endif()
get_filename_component(out_dir ${OUT} DIRECTORY)

# Reads font `name` (8 x `height`): its glyph bytes as hex into font_<name>, and for each
# character of its Unicode table the glyph's number into glyph_<name>_<hex code>.
function(read_font name height)
  set(psf ${FONTS}/${name}.psf.gz)
  set(raw ${out_dir}/${name}.psf)
  execute_process(COMMAND ${GZIP} -dc ${psf} OUTPUT_FILE ${raw} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot decompress ${psf}")
  endif()
  file(READ ${raw} hex HEX)
  file(REMOVE ${raw})
  # PSF 1: magic 36 04, mode, bytes per glyph; mode bit 0 means 512 glyphs, bit 1 a Unicode table.
  string(SUBSTRING "${hex}" 0 4 magic)
  string(SUBSTRING "${hex}" 4 2 mode_hex)
  string(SUBSTRING "${hex}" 6 2 size_hex)
  math(EXPR mode "0x${mode_hex}")
  math(EXPR glyph_bytes "0x${size_hex}")
  math(EXPR has_table "${mode} & 2")
  math(EXPR glyphs "256 + 256 * (${mode} & 1)")
  if(NOT magic STREQUAL "3604" OR NOT glyph_bytes EQUAL height OR NOT has_table)
    message(FATAL_ERROR "${psf}: not a PSF 1 font of 8 x ${height} with a Unicode table")
  endif()
  math(EXPR glyph_hex "${glyphs} * ${glyph_bytes} * 2")
  string(SUBSTRING "${hex}" 8 ${glyph_hex} glyph_data)
  set(font_${name} "${glyph_data}" PARENT_SCOPE)
  # The Unicode table: per glyph, 16-bit little-endian characters up to FFFF; FFFE starts the
  # glyph's sequences, which a single byte never shows.
  math(EXPR table_start "8 + ${glyph_hex}")
  string(SUBSTRING "${hex}" ${table_start} -1 table)
  string(REGEX REPLACE "(..)(..)" "\\2\\1;" words "${table}")
  set(glyph 0)
  set(in_sequences FALSE)
  foreach(w IN LISTS words)
    if(w STREQUAL "ffff")
      math(EXPR glyph "${glyph} + 1")
      set(in_sequences FALSE)
    elseif(w STREQUAL "fffe")
      set(in_sequences TRUE)
    elseif(NOT in_sequences AND NOT DEFINED glyph_${name}_${w})
      set(glyph_${name}_${w} ${glyph})
      set(glyph_${name}_${w} ${glyph} PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

set(body "")
set(blanks "")
foreach(height 8 14 16)
  set(fonts "")
  foreach(family IN LISTS font_families)
    set(name ${family}-VGA${height})
    if(EXISTS ${FONTS}/${name}.psf.gz)
      read_font(${name} ${height})
      list(APPEND fonts ${name})
    elseif(family STREQUAL "Uni2")
      message(FATAL_ERROR "${FONTS}/${name}.psf.gz is missing: install Debian's console-setup-linux")
    endif()
  endforeach()

  string(APPEND body "\nconst uint8_t pc_font_${height}[256][${height}] = {\n")
  math(EXPR row_hex "${height} * 2")
  set(byte 0)
  foreach(code IN LISTS cp437_codes)
    string(TOLOWER "${code}" code)
    string(SUBSTRING "${code}" 2 4 key)
    set(found "")
    foreach(name IN LISTS fonts)
      foreach(k ${key} ${also_${key}})
        if(NOT found AND DEFINED glyph_${name}_${k})
          set(found ${name})
          math(EXPR at "${glyph_${name}_${k}} * ${row_hex}")
          string(SUBSTRING "${font_${name}}" ${at} ${row_hex} rows)
        endif()
      endforeach()
    endforeach()
    if(NOT found)
      string(REPEAT "00" ${height} rows)
      set(found "none: blank")
      list(APPEND blanks "${byte}")
    endif()
    string(REGEX REPLACE "(..)" "0x\\1, " rows "${rows}")
    string(REGEX REPLACE ", $" "" rows "${rows}")
    string(APPEND body "    {${rows}}, // ${byte}: U+${key}, ${found}\n")
    math(EXPR byte "${byte} + 1")
  endforeach()
  string(APPEND body "};\n")
endforeach()
list(REMOVE_DUPLICATES blanks)
message(STATUS "PC fonts: no glyph anywhere for bytes ${blanks}; they show blank")

set(text "// Written by platform/emulated/font_table.cmake from console-setup's VGA console fonts
// (Copyright (c) 2000, 2001 by Dmitry Bolkhovityanov, MIT-style licence). Do not edit.
#include \"platform/emulated/font.h\"
${body}")
file(WRITE ${OUT} "${text}")
