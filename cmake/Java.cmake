# The JDK, and the kind of test that runs in its VM.

find_package(Java 17 REQUIRED COMPONENTS Development)
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all,-options,-path)
if(TESSARO_WERROR)
  list(APPEND CMAKE_JAVA_COMPILE_FLAGS -Werror)
endif()

# The bridge needs only the headers: the VM that loads it supplies the rest. Android's toolchain has
# them on its include path.
add_library(jni_headers INTERFACE)
if(NOT ANDROID)
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" javac)
  cmake_path(SET jdk NORMALIZE "${javac}/../..")
  string(TOLOWER "${CMAKE_HOST_SYSTEM_NAME}" system)
  target_include_directories(jni_headers SYSTEM INTERFACE "${jdk}include" "${jdk}include/${system}")
endif()

# Appends the paths of installed jars to the list <variable>.
function(tessaro_find_jars variable)
  foreach(name IN LISTS ARGN)
    find_jar(JAR_${name} ${name})
    if(NOT JAR_${name})
      message(FATAL_ERROR "${name}.jar was not found; scripts/packages.txt names its package")
    endif()
    list(APPEND ${variable} "${JAR_${name}}")
  endforeach()
  set(${variable} "${${variable}}" PARENT_SCOPE)
endfunction()

# tessaro_add_java_test(<name> SOURCES <file>... [JARS <target or path>...] [WITHOUT_JNI_CHECK]
#                       [JAVA_OPTIONS <option>...])
#
# JUnit tests that use the bridge, as the CTest test java.<name>. A warning of -Xcheck:jni fails it;
# WITHOUT_JNI_CHECK leaves the check out, for tests whose JDK code trips it by itself.
function(tessaro_add_java_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WITHOUT_JNI_CHECK" "" "SOURCES;JARS;JAVA_OPTIONS")
  set(jars tessaro_jar ${arg_JARS})
  tessaro_find_jars(jars apiguardian-api junit-jupiter-api junit-jupiter-engine
    junit-platform-commons junit-platform-console junit-platform-engine junit-platform-launcher
    junit-platform-reporting opentest4j picocli)
  add_jar(${name}_java_test SOURCES ${arg_SOURCES} INCLUDE_JARS ${jars})

  get_target_property(tests ${name}_java_test JAR_FILE)
  set(class_path "${tests}")
  foreach(jar IN LISTS jars)
    if(TARGET ${jar})
      get_target_property(jar ${jar} JAR_FILE)
    endif()
    string(APPEND class_path ":${jar}")
  endforeach()

  set(jni_check -Xcheck:jni)
  if(arg_WITHOUT_JNI_CHECK)
    set(jni_check "")
  endif()
  add_test(NAME java.${name}
    COMMAND "${Java_JAVA_EXECUTABLE}" ${jni_check} ${arg_JAVA_OPTIONS} -cp "${class_path}"
      "-Djava.library.path=$<TARGET_FILE_DIR:tessaro_jni>" org.junit.platform.console.ConsoleLauncher
      --disable-banner --disable-ansi-colors --fail-if-no-tests --scan-class-path "${tests}")
  set_tests_properties(java.${name} PROPERTIES LABELS java TIMEOUT 600
    ENVIRONMENT LC_ALL=C.UTF-8 FAIL_REGULAR_EXPRESSION "WARNING in native method;WARNING: JNI;Warning: Calling other JNI")
endfunction()
