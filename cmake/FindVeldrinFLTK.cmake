# FLTK 1.3 as one imported target, `fltk`, found by its header and library.
#
# Debian's FLTKConfig.cmake imports the `fluid` program as well and stops the
# configure step when /usr/bin/fluid is absent, yet libfltk1.3-dev only
# recommends the package that brings it. The dialogs never run fluid, so the
# package's own CMake file is not used.
find_path(FLTK_INCLUDE_DIR FL/Fl.H)
find_library(FLTK_LIBRARY fltk)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(VeldrinFLTK
  REQUIRED_VARS FLTK_LIBRARY FLTK_INCLUDE_DIR
  FAIL_MESSAGE "FLTK 1.3 not found: install libfltk1.3-dev")
if(VeldrinFLTK_FOUND AND NOT TARGET fltk)
  add_library(fltk UNKNOWN IMPORTED)
  set_target_properties(fltk PROPERTIES
    IMPORTED_LOCATION "${FLTK_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${FLTK_INCLUDE_DIR}")
endif()
