# A build folder configured when the maker's addresses had made-up defaults,
# configured again after the update: the made-up values and the help page
# setting must go, addresses set on purpose must stay.
# Run with -DMODULE=.../OldAddresses.cmake -DWORK=<scratch folder> -P OldAddressesCheck.cmake
cmake_minimum_required(VERSION 3.25)
set(names KM_WEB_ADDRESS KM_WEB_HOST KM_CONTACT_EMAIL KM_COMMENTS_EMAIL KM_WEB_HELP_ADDRESS)
set(made_up "https://www.example.invalid/" "www.example.invalid" "support@example.invalid"
  "comments@example.invalid" "https://www.example.invalid/help.html")
# Set on purpose; the first two differ from the made-up ones only at the end.
set(own "https://www.example.invalid/en/" "www.example.invalid." "help@example.org" "comments@example.org"
  "https://www.example.org/help.html")

# The earlier version's cache options.
set(old_project [=[
cmake_minimum_required(VERSION 3.25)
project(Addresses NONE)
set(KM_WEB_ADDRESS "https://www.example.invalid/" CACHE STRING "Maker's home page")
set(KM_WEB_HELP_ADDRESS "https://www.example.invalid/help.html" CACHE STRING "Maker's help page")
set(KM_WEB_HOST "www.example.invalid" CACHE STRING "Maker's web host as shown to the user")
set(KM_CONTACT_EMAIL "support@example.invalid" CACHE STRING "Contact address")
set(KM_COMMENTS_EMAIL "comments@example.invalid" CACHE STRING "Address for comments and suggestions")
]=])
# The current ones, as the top-level CMakeLists.txt gives them.
set(new_project [=[
cmake_minimum_required(VERSION 3.25)
project(Addresses NONE)
include("@MODULE@")
km_clear_old_placeholder_addresses()
set(KM_WEB_ADDRESS "" CACHE STRING "Maker's home page; Website Help opens its help/ page")
set(KM_WEB_HOST "" CACHE STRING "Maker's web host as the About box shows it")
set(KM_CONTACT_EMAIL "" CACHE STRING "E-mail address for technical support")
set(KM_COMMENTS_EMAIL "" CACHE STRING "E-mail address for comments and suggestions")
]=])
string(CONFIGURE "${new_project}" new_project @ONLY)

function(configure_folder folder)
  execute_process(COMMAND "${CMAKE_COMMAND}" -S "${folder}/src" -B "${folder}/build" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring ${folder} failed:\n${out}")
  endif()
endfunction()

# The value of name in the folder's cache, or "<none>" without an entry.
function(cached folder name result)
  file(STRINGS "${folder}/build/CMakeCache.txt" lines REGEX "^${name}:")
  set(value "<none>")
  if(lines)
    string(REGEX REPLACE "^[^=]*=" "" value "${lines}")
  endif()
  set(${result} "${value}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
foreach(kind made_up own)
  set(folder "${WORK}/${kind}")
  file(WRITE "${folder}/src/CMakeLists.txt" "${old_project}")
  set(args "")
  if(kind STREQUAL "own")
    foreach(name value IN ZIP_LISTS names own)
      list(APPEND args "-D${name}=${value}")
    endforeach()
  endif()
  configure_folder("${folder}" ${args})
  cached("${folder}" KM_WEB_ADDRESS before)
  if(before STREQUAL "<none>")
    message(FATAL_ERROR "${kind}: the earlier version's folder has no address")
  endif()

  # The update, then a plain reconfigure; a second one must change nothing.
  file(WRITE "${folder}/src/CMakeLists.txt" "${new_project}")
  foreach(pass 1 2)
    configure_folder("${folder}")
    foreach(name old_value own_value IN ZIP_LISTS names made_up own)
      cached("${folder}" ${name} value)
      if(name STREQUAL "KM_WEB_HELP_ADDRESS")
        set(expected "<none>")
      elseif(kind STREQUAL "own")
        set(expected "${own_value}")
      else()
        set(expected "")
      endif()
      if(NOT value STREQUAL expected)
        message(FATAL_ERROR "${kind}, pass ${pass}: ${name} is \"${value}\", expected \"${expected}\"")
      endif()
    endforeach()
  endforeach()
endforeach()
file(REMOVE_RECURSE "${WORK}")
