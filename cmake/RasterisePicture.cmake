# Rasterises one picture for the built-in catalogue (run with cmake -P):
#
#   cmake -DRSVG=<rsvg-convert> -DPNGQUANT=<pngquant> -DSVG=<in.svg>
#         -DPNG=<out.png> -DWIDTH=<w> -DHEIGHT=<h> -P RasterisePicture.cmake
#
# The artwork is flat colour with antialiased edges, which a palette of at
# most 256 colours with alpha holds without a visible difference. A palette
# PNG decodes in about a fifth of the time of the full-colour one (one byte
# per pixel to inflate and unfilter instead of four), and the decode is what
# a screen with a picture waits for. Where the palette would lose too much
# (pngquant's quality floor) or would not be smaller, the full-colour PNG is
# kept.

foreach(var RSVG PNGQUANT SVG PNG WIDTH HEIGHT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RasterisePicture.cmake: ${var} is not set")
  endif()
endforeach()

get_filename_component(dir "${PNG}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
set(full "${PNG}.full.png")
execute_process(
  COMMAND "${RSVG}" -w ${WIDTH} -h ${HEIGHT} -o "${full}" "${SVG}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "rsvg-convert failed on ${SVG}")
endif()

file(REMOVE "${PNG}")
execute_process(
  COMMAND "${PNGQUANT}" --force --strip --speed 1 --quality 90-100 --skip-if-larger
          --output "${PNG}" -- "${full}"
  RESULT_VARIABLE rc)
# 98: not smaller, 99: below the quality floor; both keep the full colours.
if(rc EQUAL 0 AND EXISTS "${PNG}")
  file(REMOVE "${full}")
elseif(rc EQUAL 98 OR rc EQUAL 99)
  file(RENAME "${full}" "${PNG}")
else()
  message(FATAL_ERROR "pngquant failed on ${full} (${rc})")
endif()
