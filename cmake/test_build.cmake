# How the tests are compiled. Their TEST bodies are most of what a build
# with the tests compiles, and do little work when they run, so they are
# optimised only as far as debugging allows (-Og), whatever the
# configuration, and gtest's headers, which each of them includes, are
# compiled once per test executable. The code they test and their helpers,
# which do the heavy work, are built as the configuration says (with a
# precompiled header, GCC 12 warns about std::string in those at -O2).
function(pelkonv_test_build target)
  get_target_property(sources ${target} SOURCES)
  set(helpers ${sources})
  list(FILTER sources INCLUDE REGEX "_test\\.cc$")
  list(FILTER helpers EXCLUDE REGEX "_test\\.cc$")
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Og)
  if(helpers)
    set_source_files_properties(${helpers} PROPERTIES
                                SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <filesystem>
                            <string> <vector>)
endfunction()
