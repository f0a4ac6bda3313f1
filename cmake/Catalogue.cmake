# Built-in catalogue: generated tables and rasterised pictures.
#
#   blinkwerk_add_catalogue(<target> [ROOT <dir>])
#
# Generates catalogue_data.cpp (the definitions for src/Content/CatalogueData.h)
# from the sources in <dir>/catalogue with tools/catalogue.py and adds it to
# <target>. Every picture registered in catalogue/pictures.toml is rasterised
# with rsvg-convert to the size the generator chose, reduced to a palette
# with pngquant (cmake/RasterisePicture.cmake) and added to <target> as the
# Qt resource ":/pictures/<name>.png". ROOT defaults to the repository
# root; tests point it at a small fixture tree.
#
# The picture list is read at configure time; editing pictures.toml or an
# artwork file makes CMake configure again.

include_guard(GLOBAL)

set(_BLINKWERK_REPO_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")
get_filename_component(_BLINKWERK_REPO_ROOT "${_BLINKWERK_REPO_ROOT}" ABSOLUTE)

function(blinkwerk_add_catalogue target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ROOT" "")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "blinkwerk_add_catalogue: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(root "${_BLINKWERK_REPO_ROOT}")
  if(arg_ROOT)
    get_filename_component(root "${arg_ROOT}" ABSOLUTE)
  endif()

  find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)
  find_program(BLINKWERK_RSVG_CONVERT rsvg-convert REQUIRED)
  find_program(BLINKWERK_PNGQUANT pngquant REQUIRED)

  set(tool "${_BLINKWERK_REPO_ROOT}/tools/catalogue.py")
  set(gen "${CMAKE_CURRENT_BINARY_DIR}/catalogue_gen")
  set(generate_cmd "${Python3_EXECUTABLE}" "${tool}" generate --root "${root}" --out "${gen}")

  # Any added or removed source file re-runs CMake; edits re-run the generator.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${root}/catalogue/*")

  # Generate once now to learn which pictures there are.
  execute_process(COMMAND ${generate_cmd}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Generating the catalogue failed:\n${out}${err}")
  endif()
  if(err)
    message(WARNING "${err}")
  endif()

  add_custom_command(
    OUTPUT "${gen}/catalogue_data.cpp"
    COMMAND ${generate_cmd}
    DEPENDS "${tool}" ${sources}
    COMMENT "Generating the built-in catalogue"
    VERBATIM)
  target_sources(${target} PRIVATE "${gen}/catalogue_data.cpp")
  target_include_directories(${target} PRIVATE "${_BLINKWERK_REPO_ROOT}/src/Content")

  # pictures.txt: one line "name;svg;width;height" per picture, so each line
  # is a CMake list of four items.
  file(STRINGS "${gen}/pictures.txt" lines ENCODING UTF-8)
  set(pngs "")
  set(configure_deps "${tool}")
  if(EXISTS "${root}/catalogue/pictures.toml")
    list(APPEND configure_deps "${root}/catalogue/pictures.toml")
  endif()
  foreach(line IN LISTS lines)
    list(LENGTH line n)
    if(NOT n EQUAL 4)
      message(FATAL_ERROR "${gen}/pictures.txt: malformed line '${line}'")
    endif()
    list(GET line 0 name)
    list(GET line 1 svg)
    list(GET line 2 width)
    list(GET line 3 height)
    set(png "${gen}/pictures/${name}.png")
    add_custom_command(
      OUTPUT "${png}"
      COMMAND "${CMAKE_COMMAND}" "-DRSVG=${BLINKWERK_RSVG_CONVERT}" "-DPNGQUANT=${BLINKWERK_PNGQUANT}"
              "-DSVG=${svg}" "-DPNG=${png}" "-DWIDTH=${width}" "-DHEIGHT=${height}"
              -P "${_BLINKWERK_REPO_ROOT}/cmake/RasterisePicture.cmake"
      DEPENDS "${svg}" "${_BLINKWERK_REPO_ROOT}/cmake/RasterisePicture.cmake"
      COMMENT "Rasterising picture ${name} (${width}x${height})"
      VERBATIM)
    list(APPEND pngs "${png}")
    list(APPEND configure_deps "${svg}")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${configure_deps})

  if(pngs)
    # PNG data does not shrink further; spare rcc the attempt.
    qt_add_resources(${target} "pictures"
      PREFIX "/pictures"
      BASE "${gen}/pictures"
      OPTIONS --no-compress
      FILES ${pngs})
  endif()
endfunction()
