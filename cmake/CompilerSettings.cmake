# Language level, warnings and code generation, the same for every target of the project.

set(CMAKE_C_STANDARD 99)
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wfloat-conversion -Wformat-security
  "$<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor;-Woverloaded-virtual>"
  # GCC notes changes of the ARM calling convention since GCC 7, which concern no caller of ours.
  "$<$<COMPILE_LANG_AND_ID:CXX,GNU>:-Wno-psabi>"
  "$<$<BOOL:${TESSARO_WERROR}>:-Werror>"
  # A fused multiply-add rounds once instead of twice, and a seeded recipe would then depend on
  # the processor.
  -ffp-contract=off
  # Log lines name their source file relative to the project.
  "-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=")

if(TESSARO_SANITIZE)
  add_compile_options(-fsanitize=${TESSARO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${TESSARO_SANITIZE})
endif()
if(TESSARO_BUILD_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
  add_link_options(-fsanitize=fuzzer-no-link)
endif()
