# Compiles a file that holds only `#include "HEADER"` with the very command
# the build uses for the sources of TARGET (read from compile_commands.json)
# and checks the outcome: EXPECT "fails" wants the header not found (an
# include the layers forbid), EXPECT "compiles" a clean compile.
# cmake -DCOMMANDS=... -DTARGET=ps_core -DHEADER=level/game_manager.h
#       -DEXPECT=fails -DPROBE=probe.cpp -P include_probe.cmake
file(READ ${COMMANDS} commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(command "")
foreach(i RANGE ${last})
  string(JSON line GET "${commands}" ${i} command)
  if(line MATCHES "/${TARGET}\\.dir/")
    string(JSON directory GET "${commands}" ${i} directory)
    set(command "${line}")
    break()
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "no compile command of ${TARGET} in ${COMMANDS}")
endif()

# The same compiler and flags, on the probe, checking syntax only.
separate_arguments(words UNIX_COMMAND "${command}")
set(args "")
set(skip FALSE)
foreach(word IN LISTS words)
  if(skip)
    set(skip FALSE)
  elseif(word MATCHES "^-(o|c|MF|MT|MQ)$")
    set(skip TRUE)
  elseif(NOT word MATCHES "^-(MD|MMD)$")
    list(APPEND args "${word}")
  endif()
endforeach()
file(WRITE ${PROBE} "#include \"${HEADER}\"\n")
execute_process(COMMAND ${args} -fsyntax-only ${PROBE}
  WORKING_DIRECTORY ${directory}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" quoted "${HEADER}")
if(EXPECT STREQUAL "fails")
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} can include ${HEADER}, which lies above it or is private")
  endif()
  if(NOT out MATCHES "${quoted}'? ?(: No such file or directory|file not found)")
    message(FATAL_ERROR "${TARGET}: the probe of ${HEADER} failed otherwise than by a header not found:\n${out}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} cannot include ${HEADER}:\n${out}")
endif()
