# Compiler settings shared by every target of the project.
# Floating-point contraction is off: the arithmetic must round exactly where the code says.
# Includes are rooted at platform/ and at the project root, so each names its layer:
# "rtl/number_text.h", "vcl/forms.h", "mainwindow/Unit1.h".
function(wartomierz_options target)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/platform ${PROJECT_SOURCE_DIR})
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -ffp-contract=off -fno-fast-math)
  if(WARTOMIERZ_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

if(WARTOMIERZ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(WARTOMIERZ_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Release builds leave unused code and data out of the executable: less to map at start.
# (Link-time optimisation was measured too: it outlined string comparisons of the form loader
# and took more instructions to the first paint, with no less memory.)
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT WARTOMIERZ_SANITIZE AND NOT WARTOMIERZ_FUZZ)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()
