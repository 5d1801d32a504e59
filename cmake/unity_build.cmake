# The libraries are compiled as unity builds: a few of their sources to one
# compiler run, so that the headers they share, the Windows headers above
# all, are read once for the batch rather than once for each source.
# Their sources keep the names of what their anonymous namespaces hold
# apart for this.
function(pelkonv_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                        UNITY_BUILD_BATCH_SIZE 12)
endfunction()
