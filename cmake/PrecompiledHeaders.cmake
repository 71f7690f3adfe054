# Precompiled headers: most of a Qt source's compile time goes into parsing Qt's headers, and
# the window's tests are many small sources over the same ones. Each group below is compiled
# once a build tree and shared by the targets that build with the same flags. Only headers from
# outside the project go in, so that every source still has to include what it uses of its own.

# What the code box and the window use of Qt Widgets.
set(MURELIK_QT_HEADERS
    <QAccessible> <QAccessibleWidget> <QApplication> <QClipboard> <QColor> <QEvent> <QFont>
    <QGuiApplication> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QList> <QListWidget>
    <QPainter> <QPalette> <QPushButton> <QScrollBar> <QString> <QStringList> <QTextLayout>
    <QWidget>
    <algorithm> <memory> <string> <string_view> <vector>)

# The same with Qt Test, for the tests that drive the window and the code box.
set(MURELIK_QT_TEST_HEADERS ${MURELIK_QT_HEADERS} <QGroupBox> <QSignalSpy> <QTest>)

# The catalogue's tests: Google Test and the standard headers that they use.
set(MURELIK_GTEST_HEADERS
    <gtest/gtest.h>
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <map> <ostream> <regex> <set>
    <string> <string_view> <variant> <vector>)

# The libraries of Qt Widgets share the first one's. A target that reuses it must build with the
# same compiler flags and Qt modules' definitions.
function(murelik_qt_precompiled_headers)
    foreach(target IN LISTS ARGN)
        if(DEFINED holder)
            target_precompile_headers(${target} REUSE_FROM ${holder})
        else()
            target_precompile_headers(${target} PRIVATE ${MURELIK_QT_HEADERS})
            set(holder ${target})
        endif()
    endforeach()
endfunction()

# The Qt Test executables share one, compiled for a target of its own that defines nothing of
# theirs: a header compiled with a definition serves only sources that have it too.
function(murelik_qt_test_precompiled_headers target)
    if(NOT TARGET qt_test_headers)
        set(source "${PROJECT_BINARY_DIR}/qt_test_headers.cpp")
        file(CONFIGURE OUTPUT "${source}" CONTENT "// Only the precompiled headers are built here.\n")
        add_library(qt_test_headers OBJECT "${source}")
        target_link_libraries(qt_test_headers PRIVATE Qt6::Widgets Qt6::Test)
        set_target_properties(qt_test_headers PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        target_precompile_headers(qt_test_headers PRIVATE ${MURELIK_QT_TEST_HEADERS})
    endif()
    target_precompile_headers(${target} REUSE_FROM qt_test_headers)
    # A test's own moc output goes into its source (the .moc include), which leaves moc's file
    # for the target empty; loading the headers into it would take seconds for nothing.
    get_target_property(binary_dir ${target} BINARY_DIR)
    set_source_files_properties("${binary_dir}/${target}_autogen/mocs_compilation.cpp"
        TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
