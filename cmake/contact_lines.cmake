# The maker's four contact lines on the information screen are settings of the build. Each is
# printable ASCII of at most 44 characters, centred with blanks to exactly 44.

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(NUMWORDS_CONTACT_NAME "A. N. Author" CACHE STRING
      "Information screen, first contact line: the maker's name (at most 44 characters)")
  set(NUMWORDS_CONTACT_STREET "1 Example Street" CACHE STRING
      "Information screen, second contact line: a street (at most 44 characters)")
  set(NUMWORDS_CONTACT_CITY "00000 Sample Town, Nowhere" CACHE STRING
      "Information screen, third contact line: postcode, city, country (at most 44 characters)")
  set(NUMWORDS_CONTACT_EMAIL "E-mail: author@example.org" CACHE STRING
      "Information screen, fourth contact line: an e-mail address (at most 44 characters)")
endif()

set(contact_line_width 44)

# Sets `out` to `setting`'s value padded to the width, escaped for a C++ string literal; stops
# the configure step when the value does not fit.
function(numwords_contact_line setting out)
  set(text "${${setting}}")
  string(LENGTH "${text}" length)
  if(length GREATER contact_line_width)
    message(FATAL_ERROR "${setting} has ${length} characters, but the information screen "
                        "shows at most ${contact_line_width}: \"${text}\"")
  endif()
  if(NOT text MATCHES "^[ -~]*$")
    message(FATAL_ERROR "${setting} may hold only printable ASCII characters: \"${text}\"")
  endif()
  math(EXPR before "(${contact_line_width} - ${length}) / 2")
  math(EXPR after "${contact_line_width} - ${length} - ${before}")
  string(REPEAT " " ${before} lead)
  string(REPEAT " " ${after} trail)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "${lead}${text}${trail}" PARENT_SCOPE)
endfunction()

# Writes the header that holds the four lines as constants.
function(numwords_contact_header path)
  numwords_contact_line(NUMWORDS_CONTACT_NAME name)
  numwords_contact_line(NUMWORDS_CONTACT_STREET street)
  numwords_contact_line(NUMWORDS_CONTACT_CITY city)
  numwords_contact_line(NUMWORDS_CONTACT_EMAIL email)
  file(CONFIGURE OUTPUT "${path}" @ONLY CONTENT
"// The maker's contact lines, written by the build from its NUMWORDS_CONTACT_ settings.
#pragma once

inline constexpr char contact_name[] = \"@name@\";
inline constexpr char contact_street[] = \"@street@\";
inline constexpr char contact_city[] = \"@city@\";
inline constexpr char contact_email[] = \"@email@\";
")
endfunction()
