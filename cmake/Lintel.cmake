# Build helpers shared by every folder: warnings, sanitizers, folder libraries and test programs.

add_compile_options(-Wall -Wextra)
if(LINTEL_WERROR)
    add_compile_options(-Werror)
    # g++ 12 at -O3 reports copies inlined from the standard library (string concatenation,
    # vector insertion) as overlapping or out of bounds where none can occur; these warnings stay
    # on, they only no longer fail the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_options(-Wno-error=restrict -Wno-error=array-bounds
                            -Wno-error=stringop-overflow -Wno-error=stringop-overread)
    endif()
endif()
# lld links the many test programs and the add-ons several times faster than the default linker;
# tools/install-deps.sh installs it, and where it is missing the default linker serves.
option(LINTEL_USE_LLD "Link with lld where the compiler can use it" ON)
if(LINTEL_USE_LLD)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld LINTEL_HAVE_LLD)
    if(LINTEL_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
if(LINTEL_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    # With the sanitizers' checks inlined, g++ 12 optimising reports the standard library's
    # std::function as maybe used uninitialised, hundreds of times, in code that compiles
    # without a warning for use; the release tree keeps the warning, and fails on it.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        add_compile_options(-Wno-maybe-uninitialized)
    endif()
    # g++ pads and registers every global for the address checker, among them the records the
    # undefined-behaviour checker keeps of each of its checks: the add-on's data grows fourfold,
    # to 24 MB and 860,000 relocations, and every start of the host, which the suite makes
    # thousands of times, relocates, registers and leak-scans all of it. Globals are left
    # unpadded here; heap, stack, use-after-free and every undefined-behaviour check stay. The
    # fuzz targets, built with clang, check the globals of the reader and of the whole add-on.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(--param=asan-globals=0)
        # The test programs that never start the host are started a few times each: they and
        # the twins of the libraries they test (lintel_globals_twin) check their globals.
        set(LINTEL_CHECK_GLOBALS --param=asan-globals=1)
    endif()
    add_link_options(-fsanitize=address,undefined)
endif()
# Programs are linked at a fixed address. A position-independent program has every pointer in its
# data relocated at each start: over a million of them in a sanitizer build of a test program, and
# the suite starts its programs and the host thousands of times. The add-ons and the platform's
# libraries stay position-independent, as they must.
add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)

# lintel_unity_build(<target>)
# Compiles the target's sources sixteen at a time, so that the headers they share (the standard
# library, the generated entity tables) are parsed once per batch instead of once per file. Any
# source may share a batch with any other: a source whose file-local names would clash with
# another's gives them names of its own, or is compiled alone (lintel_unity_alone). Configured with
# LINTEL_UNITY_BUILD off, every source is compiled alone, as a single file's errors are best read.
option(LINTEL_UNITY_BUILD "Compile the libraries' and programs' sources in batches" ON)
function(lintel_unity_build target)
    if(NOT LINTEL_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    # A class in an anonymous namespace may be a base or a member of another source's types in
    # the batch; in a batch the source is no longer the main file, and the compiler would warn.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
endfunction()

# lintel_unity_alone(<sources...>)
# Keeps the named sources of the calling folder out of the batches: each is compiled alone. For a
# source whose file-local names still clash with those of another source of its target.
function(lintel_unity_alone)
    set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# lintel_folder_library(<target> [SHARED] [LIBS <deps...>] [EXCLUDE <regex>])
# One library per source folder: every .cpp below the calling folder, found again whenever a file
# is added. The folder's parent is the include root, so code includes "step/read/IFC_Tokenizer.h".
function(lintel_folder_library target)
    cmake_parse_arguments(ARG "SHARED" "EXCLUDE" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT sources)
        # A folder that holds no source yet is a library of its dependencies alone.
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
        target_link_libraries(${target} INTERFACE ${ARG_LIBS})
        return()
    endif()
    if(ARG_SHARED)
        add_library(${target} SHARED ${sources})
    else()
        add_library(${target} STATIC ${sources})
    endif()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
    if(ARG_LIBS)
        target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    endif()
    lintel_unity_build(${target})
endfunction()

# lintel_globals_twin(<library> [LIBS <libraries...>])
# <library>_globals: where the sanitizer build leaves globals unchecked, a twin of the library
# built from the same sources with its globals padded and registered, so that an overrun of one
# of its tables fails the test programs that link the twin; it links the twins of LIBS. Elsewhere
# the name stands for the library itself. Called where the library's sources are all given.
function(lintel_globals_twin library)
    cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
    if(NOT LINTEL_CHECK_GLOBALS)
        add_library(${library}_globals ALIAS ${library})
        return()
    endif()
    get_target_property(sources ${library} SOURCES)
    add_library(${library}_globals STATIC ${sources})
    target_include_directories(${library}_globals PUBLIC ${PROJECT_SOURCE_DIR}
                                                         ${PROJECT_BINARY_DIR})
    target_compile_options(${library}_globals PRIVATE ${LINTEL_CHECK_GLOBALS})
    list(TRANSFORM ARG_LIBS APPEND _globals)
    target_link_libraries(${library}_globals PUBLIC ${ARG_LIBS})
endfunction()

# lintel_folder_tests(<target> LIBS <libs...> [EXCLUDE <regex>] [PROCESS_PER_TEST] [CHECK_GLOBALS])
# One GoogleTest program per tests/ folder: every .cpp below the calling folder but those that
# EXCLUDE matches (a library of the folder's own holds them). Tests find
# their fixtures through LINTEL_TEST_DIR (the source tests/ folder) and the built programs and
# add-ons through LINTEL_BIN_DIR. PROCESS_PER_TEST keeps each test in a process of its own under the
# sanitizers too, for a program one of whose tests changes the process's state for good.
# CHECK_GLOBALS, for a program that never starts the host, links the twins of LIBS
# (lintel_globals_twin) and checks the program's own globals too.
function(lintel_folder_tests target)
    cmake_parse_arguments(ARG "PROCESS_PER_TEST;CHECK_GLOBALS" "EXCLUDE" "LIBS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(ARG_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
    endif()
    if(NOT sources)
        return()
    endif()
    add_executable(${target} ${sources})
    if(ARG_CHECK_GLOBALS)
        list(TRANSFORM ARG_LIBS APPEND _globals)
        target_compile_options(${target} PRIVATE ${LINTEL_CHECK_GLOBALS})
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS} lintel_test_main GTest::gtest GTest::gmock)
    # The test sources spend most of their compile time in the same headers (the test framework,
    # JSON, the generated entity tables): compiled sixteen at a time, each header is parsed once
    # per batch instead of once per file, and no batch takes long enough to hold up the build.
    # Any source may share a batch with any other: a source whose file-local names would clash
    # with another's keeps its code in a namespace of its own.
    # A test fixture in an anonymous namespace is a base of its tests' classes; in a batch the
    # source is no longer the main file, and the compiler would warn about that.
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    target_compile_definitions(${target} PRIVATE
        LINTEL_TEST_DIR="${PROJECT_SOURCE_DIR}/tests"
        LINTEL_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    if(ARG_PROCESS_PER_TEST)
        set(sources "")
    endif()
    lintel_register_tests(${target} ${CMAKE_CURRENT_BINARY_DIR} 300 "" ${sources})
endfunction()

# lintel_register_tests(<program> <working folder> <timeout of one test> <labels> <sources...>)
# Makes the program's tests known to CTest. As built for use, each test runs in a process of its
# own, named as the program names it. Under the sanitizers a program's start costs far more than
# most of its tests (the runtime maps and poisons its memory, registers every global, and checks
# for leaks at the end), so the program's tests are run in a few processes instead, each taking
# its share of them through the test framework's sharding: one process for every two source
# files. Every test still runs, with the same filter of disabled tests, and a failure names it.
# Given no sources, the program's tests run one to a process.
function(lintel_register_tests target folder timeout labels)
    set(sources ${ARGN})
    set(properties TIMEOUT ${timeout})
    if(labels)
        list(APPEND properties LABELS ${labels})
    endif()
    if(NOT LINTEL_SANITIZE OR NOT sources)
        gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
            WORKING_DIRECTORY ${folder} PROPERTIES ${properties})
        return()
    endif()
    list(LENGTH sources count)
    math(EXPR shards "(${count} + 1) / 2")
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
        math(EXPR number "${index} + 1")
        set(name ${target}/shard-${number}-of-${shards})
        add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${folder})
        # A shard runs its tests one after another: its time limit is that of the whole share.
        set_tests_properties(${name} PROPERTIES
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}" TIMEOUT 3600)
        if(labels)
            set_tests_properties(${name} PROPERTIES LABELS ${labels})
        endif()
    endforeach()
endfunction()
