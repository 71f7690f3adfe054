# rooms.cmake on small trees of its own, one fault each: it must pass the clean ones and name
# each fault.
#
#   cmake -DCHECK=<rooms.cmake> -DWORK_DIR=<scratch folder> -P rooms_test.cmake

cmake_minimum_required(VERSION 3.25)

set(picture [=[
```text
app/            -> window/start/                 C++ only
window/start/   -> window/                       Qt
window/         -> window/editor/, catalogue/    Qt
window/editor/  ->                               Qt
catalogue/      ->                               C++ only
```
]=])

# A tree that keeps to its floors, and a README that pictures it.
function(clean_tree dir)
    file(REMOVE_RECURSE "${dir}")
    file(WRITE "${dir}/app/main.cpp" "#include \"start.h\"\n#include <cstdio>\n")
    file(WRITE "${dir}/window/start/start.h" "#pragma once\n")
    file(WRITE "${dir}/window/start/start.cpp" "#include \"start.h\"\n#include \"main_window.h\"\n#include <QApplication>\n")
    file(WRITE "${dir}/window/main_window.h" "#pragma once\n#include \"code_box.h\"\n  #  include <QWidget>\n")
    file(WRITE "${dir}/window/main_window.cpp" "#include \"main_window.h\"\n#include \"compose.h\"\n#include \"homepage.h\"\n")
    file(WRITE "${dir}/window/homepage.h.in" "#pragma once\n")
    file(WRITE "${dir}/window/editor/code_box.h" "#pragma once\n#include <QWidget>\n#include <vector>\n")
    file(WRITE "${dir}/catalogue/compose.h" "#pragma once\n#include <string>\n")
    file(WRITE "${dir}/README.md" "# A tree\n\n<!-- rooms: begin -->\n${picture}<!-- rooms: end -->\n")
endfunction()

set(failures "")

# Runs the check on the tree; expected is the text that its failure must name, or empty when
# it must pass.
function(expect case dir expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${dir} -DREADME=${dir}/README.md -P "${CHECK}"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    if(expected STREQUAL "")
        if(NOT status EQUAL 0)
            set(failures "${failures}\n${case}: failed where it should pass:\n${errors}" PARENT_SCOPE)
        endif()
    elseif(status EQUAL 0)
        set(failures "${failures}\n${case}: passed where it should fail" PARENT_SCOPE)
    else()
        string(FIND "${errors}" "${expected}" at)
        if(at LESS 0)
            set(failures "${failures}\n${case}: failed without naming '${expected}':\n${errors}" PARENT_SCOPE)
        endif()
    endif()
endfunction()

set(dir "${WORK_DIR}/clean")
clean_tree("${dir}")
expect("a clean tree" "${dir}" "")

set(dir "${WORK_DIR}/no-editor")
clean_tree("${dir}")
file(REMOVE_RECURSE "${dir}/window/editor")
file(WRITE "${dir}/window/main_window.h" "#pragma once\n#include <QWidget>\n")
expect("a tree without the editor's folder" "${dir}" "")

set(dir "${WORK_DIR}/editor-includes-window")
clean_tree("${dir}")
file(APPEND "${dir}/window/editor/code_box.h" "#include \"main_window.h\"\n")
expect("the editor including the window" "${dir}"
       "window/editor/code_box.h includes \"main_window.h\" from window/")

set(dir "${WORK_DIR}/editor-includes-catalogue")
clean_tree("${dir}")
file(APPEND "${dir}/window/editor/code_box.h" "#include \"compose.h\"\n")
expect("the editor including the catalogue" "${dir}"
       "window/editor/code_box.h includes \"compose.h\" from catalogue/")

set(dir "${WORK_DIR}/window-includes-start")
clean_tree("${dir}")
file(APPEND "${dir}/window/main_window.cpp" "#include \"start.h\"\n")
expect("the window including the start" "${dir}" "window/main_window.cpp includes \"start.h\" from window/start/")

set(dir "${WORK_DIR}/catalogue-includes-qt")
clean_tree("${dir}")
file(APPEND "${dir}/catalogue/compose.h" "#include <QString>\n")
expect("the catalogue including Qt" "${dir}" "catalogue/compose.h includes <QString>")

set(dir "${WORK_DIR}/a-name-twice")
clean_tree("${dir}")
file(WRITE "${dir}/window/start/code_box.h" "#pragma once\n")
expect("one file name in two rooms" "${dir}" "code_box.h stands in both")

set(dir "${WORK_DIR}/picture-out-of-date")
clean_tree("${dir}")
file(APPEND "${dir}/window/start/start.cpp" "#include <xcb/xcb.h>\n")
expect("a picture that misses a library" "${dir}" "is out of date")

set(dir "${WORK_DIR}/no-picture")
clean_tree("${dir}")
file(WRITE "${dir}/README.md" "# A tree\n")
expect("a README without the picture" "${dir}" "has no picture")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
