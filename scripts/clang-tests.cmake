# Reads a compile database and writes, one a line, the compile command of
# every source under tests/ with the compiler replaced by CLANG and turned into
# a syntax and warning check. Run by scripts/clang-tests.sh.
file(READ "${DB}" json)
string(JSON count LENGTH "${json}")
math(EXPR last "${count} - 1")
set(out "")
# A plain prefix test: the checkout's path may hold characters that a regular
# expression treats specially ("+", "(").
set(prefix "${SRC}/tests/")
string(LENGTH "${prefix}" prefix_length)
foreach(i RANGE ${last})
  string(JSON file GET "${json}" ${i} file)
  string(SUBSTRING "${file}" 0 ${prefix_length} head)
  if(NOT head STREQUAL prefix)
    continue()
  endif()
  string(JSON command GET "${json}" ${i} command)
  # The compiler is the first word (REGEX REPLACE would anchor "^" again
  # after every match); the object file is not wanted.
  string(FIND "${command}" " " space)
  string(SUBSTRING "${command}" ${space} -1 command)
  set(command "${CLANG}${command}")
  string(REGEX REPLACE " -o [^ ]+" "" command "${command}")
  string(REGEX REPLACE " -c " " -fsyntax-only -Wno-unknown-warning-option " command "${command}")
  string(APPEND out "${command}\n")
endforeach()
file(WRITE "${OUT}" "${out}")
