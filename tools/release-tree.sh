# The one release tree that tools/run-example.sh and tools/run-tests.sh both configure, so that the
# tree the example built is the tree the tests build on, with nothing compiled twice. Sourced.
# Warnings fail the build; the debug information is line tables (-g1), enough for stack traces and
# profiles, and far cheaper to compile and link than full -g.
release_tree_args=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLINTEL_WERROR=ON
                   "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                   "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
