# How the tests are compiled. Their TEST bodies are most of what a build
# with the tests compiles, and do little work when they run, so they are
# optimised only as far as debugging allows (-Og), whatever the
# configuration; the code they test and their helpers, which do the heavy
# work, are built as the configuration says. The headers every test
# includes are compiled once per test executable.
function(pelkonv_test_build target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "_test\\.cc$")
  set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -Og)
  target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <filesystem>
                            <string> <vector>)
endfunction()
