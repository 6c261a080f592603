# How the folders of this tree become targets.

set(VESTIGA_IMAGE_DIR ${PROJECT_BINARY_DIR}/image)

# All that runs on the phone, without tests and benchmarks.
add_custom_target(system)
# The phone's read-only image.
add_custom_target(image ALL)
add_dependencies(system image)

# Headers are included by their path from the top of the tree, but the top is on no include path. Each target gets an
# include folder that holds a link to its own folder alone, so including a module that is not linked does not build.
function(_vestiga_expose_headers target scope)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    cmake_path(GET folder PARENT_PATH parent)
    # A target that has moved would otherwise make its new link through the old one, in the source tree.
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${parent})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

# Links `target` to the host libraries with these pkg-config names.
function(_vestiga_use_host_libraries target)
    foreach(name IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER ${name} id)
        if(NOT TARGET PkgConfig::${id})
            pkg_check_modules(${id} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${name})
        endif()
        target_link_libraries(${target} PRIVATE PkgConfig::${id})
    endforeach()
endfunction()

# The arguments that every kind of target takes:
#   SOURCES  its files
#   USES     targets that its headers include
#   PRIVATE  targets that only its sources include
#   HOST     host libraries, by pkg-config name
function(_vestiga_describe target)
    cmake_parse_arguments(ARG "" "" "SOURCES;USES;PRIVATE;HOST" ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL INTERFACE_LIBRARY)
        _vestiga_expose_headers(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARG_USES})
        return()
    endif()
    _vestiga_expose_headers(${target} PUBLIC)
    target_sources(${target} PRIVATE ${ARG_SOURCES})
    if(VESTIGA_SANITIZE AND type STREQUAL EXECUTABLE)
        target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/Suppressions.cpp)
    endif()
    target_link_libraries(${target} PUBLIC ${ARG_USES} PRIVATE ${ARG_PRIVATE})
    _vestiga_use_host_libraries(${target} ${ARG_HOST})
endfunction()

# A room of the platform layer. Once loaded it stays, as the operating system that it stands for would.
function(vestiga_layer target)
    add_library(${target} SHARED)
    _vestiga_describe(${target} ${ARGN})
    target_link_options(${target} PRIVATE LINKER:-z,nodelete)
    add_dependencies(system ${target})
endfunction()

# A STATIC, OBJECT or INTERFACE library, or a SHARED one that exports only what is marked VESTIGA_EXPORT.
function(vestiga_library target type)
    add_library(${target} ${type})
    _vestiga_describe(${target} ${ARGN})
    if(NOT type STREQUAL INTERFACE)
        set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    endif()
    if(type STREQUAL SHARED)
        target_link_options(${target} PRIVATE LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/exports.map)
        add_dependencies(system ${target})
    endif()
endfunction()

# A program in bin/, or with AT "Folder/Name.exe" at that place in the image.
function(vestiga_program target)
    cmake_parse_arguments(ARG "" "AT" "" ${ARGN})
    add_executable(${target})
    _vestiga_describe(${target} ${ARG_UNPARSED_ARGUMENTS})
    if(ARG_AT)
        cmake_path(GET ARG_AT PARENT_PATH folder)
        cmake_path(GET ARG_AT FILENAME name)
        set_target_properties(${target} PROPERTIES
            RUNTIME_OUTPUT_DIRECTORY "${VESTIGA_IMAGE_DIR}/${folder}" OUTPUT_NAME "${name}")
    endif()
    add_dependencies(system ${target})
endfunction()

# Copies files into a folder of the image.
function(vestiga_image_files folder)
    foreach(file IN LISTS ARGN)
        cmake_path(GET file FILENAME name)
        configure_file(${file} "${VESTIGA_IMAGE_DIR}/${folder}/${name}" COPYONLY)
    endforeach()
endfunction()

# A PROGRAM or LIBRARY that plays an outside party in tests. They find it with TestPeer("target").
function(vestiga_test_peer target kind)
    if(kind STREQUAL PROGRAM)
        add_executable(${target})
    else()
        add_library(${target} MODULE)
    endif()
    _vestiga_describe(${target} ${ARGN})
    set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ""
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/peers
        LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests/peers)
endfunction()

# A test program. CTest runs each of its tests in a process of its own, on a fresh root, under the label `target`.
# NEEDS names the targets that the tests start or load.
function(vestiga_tests target)
    cmake_parse_arguments(ARG "" "" "NEEDS;SOURCES;USES;HOST" ${ARGN})
    add_executable(${target})
    _vestiga_describe(${target} SOURCES ${ARG_SOURCES} USES ${ARG_USES} test_main HOST ${ARG_HOST})
    target_compile_options(${target} PRIVATE -O0)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    if(ARG_NEEDS)
        add_dependencies(${target} ${ARG_NEEDS})
    endif()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
        PROPERTIES LABELS ${target} TIMEOUT 240)
endfunction()
