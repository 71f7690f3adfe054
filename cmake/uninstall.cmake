# Removes what `cmake --install` of this build puts under PREFIX (and DESTDIR, from the
# environment, in front of it as the install has it):
#
#   cmake -DBUILD_DIR=build -DPREFIX=/usr/local -P cmake/uninstall.cmake
#
# The files to remove are found by installing the build into a scratch folder first, so that
# they are exactly what an install of this build puts in place, whatever install ran last from
# the build folder. Folders left empty go too, up to the ones that every prefix has (bin, share,
# share/man): a folder that holds another program's files stays.
cmake_minimum_required(VERSION 3.25)
if(NOT BUILD_DIR OR NOT PREFIX)
    message(FATAL_ERROR "usage: cmake -DBUILD_DIR=DIR -DPREFIX=PREFIX -P uninstall.cmake")
endif()
file(REAL_PATH "${BUILD_DIR}" BUILD_DIR)
set(target "$ENV{DESTDIR}${PREFIX}")
set(scratch "${BUILD_DIR}/uninstall-scratch")
set(kept_folders "bin" "share" "share/man")

file(REMOVE_RECURSE "${scratch}")
set(ENV{DESTDIR} "")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${scratch}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot tell what the install puts in place:\n${output}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${scratch}" "${scratch}/*")
file(REMOVE_RECURSE "${scratch}")

set(folders "")
foreach(file IN LISTS installed)
    if(EXISTS "${target}/${file}" OR IS_SYMLINK "${target}/${file}")
        message(STATUS "Removing: ${target}/${file}")
        file(REMOVE "${target}/${file}")
    endif()
    cmake_path(GET file PARENT_PATH folder)
    list(APPEND folders "${folder}")
endforeach()

# Deepest first, so that a folder's own subfolders are gone when it is looked at.
list(REMOVE_DUPLICATES folders)
set(ordered "")
foreach(folder IN LISTS folders)
    while(NOT folder STREQUAL "" AND NOT folder IN_LIST kept_folders)
        list(APPEND ordered "${folder}")
        cmake_path(GET folder PARENT_PATH folder)
    endwhile()
endforeach()
list(REMOVE_DUPLICATES ordered)
list(SORT ordered ORDER DESCENDING)
foreach(folder IN LISTS ordered)
    set(path "${target}/${folder}")
    if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
        file(GLOB left "${path}/*" "${path}/.*")
        if(NOT left)
            message(STATUS "Removing: ${path}/")
            file(REMOVE_RECURSE "${path}")
        endif()
    endif()
endforeach()
