# tessaro_embed_file(<target> <file> <include name>)
#
# Lets the sources of <target> #include "<include name>": the bytes of <file> as a list of numbers,
# each followed by a comma. No program runs for this, so it works when cross-compiling too.
function(tessaro_embed_file target file include_name)
  set(folder "${CMAKE_CURRENT_BINARY_DIR}/embedded")
  file(READ "${file}" digits HEX)
  string(REPEAT "." 32 line)
  string(REGEX REPLACE "(${line})" "\\1\n" digits "${digits}")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," numbers "${digits}")
  file(CONFIGURE OUTPUT "${folder}/${include_name}" CONTENT "@numbers@\n" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  target_include_directories(${target} PRIVATE "${folder}")
endfunction()
