# A manual page as man shows it: no mandoc lint message, no groff warning when man renders it,
# and the same long options as the program's --help. Run with -P, PAGE the page and PROGRAM
# the built program.

execute_process(COMMAND mandoc -T lint -W style ${PAGE} RESULT_VARIABLE status
  OUTPUT_VARIABLE lint ERROR_VARIABLE lint)
if(NOT status EQUAL 0)
  message(SEND_ERROR "mandoc -T lint:\n${lint}")
endif()

set(ENV{MANWIDTH} 80)
execute_process(COMMAND man --warnings -l ${PAGE} RESULT_VARIABLE status
  OUTPUT_VARIABLE shown ERROR_VARIABLE warnings)
get_filename_component(name ${PAGE} NAME_WE)
string(TOUPPER ${name} title)
if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT shown MATCHES "^${title}\\(1\\)")
  message(SEND_ERROR "man -l ${PAGE} (status ${status}):\n${warnings}\n${shown}")
endif()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE help)
string(REGEX MATCHALL "--[a-z0-9]+" help_options "${help}")
file(READ ${PAGE} page)
string(REGEX MATCHALL "\\\\-\\\\-[a-z0-9]+" page_options "${page}")
list(TRANSFORM page_options REPLACE "\\\\-" "-")
foreach(list help_options page_options)
  list(REMOVE_DUPLICATES ${list})
  list(SORT ${list})
endforeach()
if(NOT help_options STREQUAL page_options)
  message(SEND_ERROR "--help names ${help_options}, the manual page ${page_options}")
endif()

# numwords' page, and the README, say what the program does with a line that is not a number
# in range (the terminal tests hold the program to it).
if(name STREQUAL "numwords")
  file(READ ${ROOT}/README.md readme)
  foreach(shown "abc ->" "0 ->" "12abc -> twelve" "-5 ->")
    string(REPLACE "-" "\\-" in_page "${shown}")
    string(FIND "${page}" "\"${in_page}\"" at_page)
    string(FIND "${readme}" "`${shown}`" at_readme)
    if(at_page LESS 0)
      message(SEND_ERROR "the manual page does not show what numwords does with '${shown}'")
    endif()
    if(at_readme LESS 0)
      message(SEND_ERROR "README.md does not show what numwords does with '${shown}'")
    endif()
  endforeach()
endif()
