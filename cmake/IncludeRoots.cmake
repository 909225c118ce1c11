# Include roots that make the compiler enforce scripts/layering.txt.
#
# Every library under platform/ or src/ compiles against a folder of its own in the build tree,
# include-roots/<target>/, that holds symbolic links to the folders its sources may include: the folders
# of the library itself and everything their lines in scripts/layering.txt allow, followed through (a
# header it includes includes further headers). The spelling of an include does not change: "net/Octets.h"
# and "system/IO/Path.h" resolve through the links net -> src/net and system -> platform/system. A
# folder with a line of its own below an allowed folder (src/ui/toolkit below src/ui) is left out of the
# allowed one's link unless it is allowed too, so the allowed folder becomes a real folder of links to its
# entries. An include of a folder outside the root fails to compile ("No such file or directory").
#
# The compiler enforces the followed-through table per library; scripts/check-layering enforces each
# folder's own line, file by file (a library of several folders, like src/net, sees all of them).
#
# A target that links a library and has no root of its own (tests, benchmarks, fuzz targets, tools)
# gets platform/ and src/ whole from it, as before. The roots are rebuilt at every configure, and
# a change of scripts/layering.txt or a folder added or removed under an allowed one reconfigures.

set(GC_LAYERING_TABLE ${CMAKE_SOURCE_DIR}/scripts/layering.txt)

# Reads scripts/layering.txt once per configure: GC_LAYERING_FOLDERS lists the folders with a line,
# GC_LAYERING:<folder> the entries of the folder's line.
function(gc_read_layering)
  get_property(done GLOBAL PROPERTY GC_LAYERING_READ)
  if(done)
    return()
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GC_LAYERING_TABLE})
  file(STRINGS ${GC_LAYERING_TABLE} lines)
  set(folders "")
  foreach(line ${lines})
    string(REGEX REPLACE "#.*" "" line "${line}")
    if(NOT line MATCHES ":")
      continue()
    endif()
    string(REGEX REPLACE ":.*" "" folder "${line}")
    string(STRIP "${folder}" folder)
    string(REGEX REPLACE "^[^:]*:" "" entries "${line}")
    string(STRIP "${entries}" entries)
    string(REGEX REPLACE "[ \t]+" ";" entries "${entries}")
    list(APPEND folders ${folder})
    set_property(GLOBAL PROPERTY "GC_LAYERING:${folder}" "${entries}")
  endforeach()
  set_property(GLOBAL PROPERTY GC_LAYERING_FOLDERS ${folders})
  set_property(GLOBAL PROPERTY GC_LAYERING_READ TRUE)
endfunction()

# The folders with a line that an entry names: "X" names X, "X/*" names X and every folder with a
# line under it.
function(gc_layering_expand entry out)
  get_property(folders GLOBAL PROPERTY GC_LAYERING_FOLDERS)
  set(named "")
  if(entry MATCHES "/\\*$")
    string(REGEX REPLACE "/\\*$" "" base "${entry}")
    foreach(folder ${folders})
      if(folder STREQUAL base OR folder MATCHES "^${base}/")
        list(APPEND named ${folder})
      endif()
    endforeach()
  else()
    list(APPEND named ${entry})
  endif()
  set(${out} ${named} PARENT_SCOPE)
endfunction()

# The folders of a library started in <dir> (a path relative to the source tree): the line covering
# <dir> itself and every line below it, except below a sub-folder that has a CMakeLists.txt of its own.
function(gc_layering_own_folders dir out)
  get_property(folders GLOBAL PROPERTY GC_LAYERING_FOLDERS)
  set(own "")
  # The longest folder with a line at or above <dir>.
  set(up ${dir})
  while(up)
    if(up IN_LIST folders)
      list(APPEND own ${up})
      break()
    endif()
    if(NOT up MATCHES "/")
      break()
    endif()
    string(REGEX REPLACE "/[^/]*$" "" up "${up}")
  endwhile()
  foreach(folder ${folders})
    if(NOT folder MATCHES "^${dir}/")
      continue()
    endif()
    set(part ${folder})
    set(separate FALSE)
    while(NOT part STREQUAL dir)
      if(EXISTS ${CMAKE_SOURCE_DIR}/${part}/CMakeLists.txt)
        set(separate TRUE)
      endif()
      string(REGEX REPLACE "/[^/]*$" "" part "${part}")
    endwhile()
    if(NOT separate)
      list(APPEND own ${folder})
    endif()
  endforeach()
  set(${out} ${own} PARENT_SCOPE)
endfunction()

# Links into <root> what the folder <folder> (relative to the source tree) covers, at <link> inside the
# root: the whole folder when no folder with a line lies below it, else a real folder with a link per
# entry, leaving out the sub-folders with lines of their own.
function(gc_link_folder folder link root)
  get_property(folders GLOBAL PROPERTY GC_LAYERING_FOLDERS)
  set(split FALSE)
  foreach(other ${folders})
    if(other MATCHES "^${folder}/")
      set(split TRUE)
    endif()
  endforeach()
  if(NOT split)
    get_filename_component(parent ${root}/${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${link} SYMBOLIC)
    return()
  endif()
  file(MAKE_DIRECTORY ${root}/${link})
  file(GLOB entries LIST_DIRECTORIES true CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/${folder}
       ${CMAKE_SOURCE_DIR}/${folder}/*)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder}/${entry})
      if(NOT "${folder}/${entry}" IN_LIST folders)
        gc_link_folder(${folder}/${entry} ${link}/${entry} ${root})
      endif()
    else()
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder}/${entry} ${root}/${link}/${entry} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# A path under platform/ or src/ as an include spells it: without its first folder. (A REGEX REPLACE
# of "^[^/]+/" would strip every folder: CMake matches ^ again after each replacement.)
function(gc_spelled path out)
  string(FIND "${path}" "/" slash)
  math(EXPR slash "${slash} + 1")
  string(SUBSTRING "${path}" ${slash} -1 spelled)
  set(${out} ${spelled} PARENT_SCOPE)
endfunction()

# gc_include_root(<target>)
# Gives <target>, made in the current folder under platform/ or src/, its include root as a PRIVATE
# include directory, and registers the ctest case include_root_<target> that checks that root against
# the table.
function(gc_include_root target)
  gc_read_layering()
  get_property(folders GLOBAL PROPERTY GC_LAYERING_FOLDERS)
  file(RELATIVE_PATH dir ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  gc_layering_own_folders(${dir} own)
  if(NOT own)
    message(FATAL_ERROR "${dir}: no line in scripts/layering.txt")
  endif()
  # Follow the table's edges from the library's own folders.
  set(allowed "")
  set(pending ${own})
  while(pending)
    list(POP_FRONT pending folder)
    if(folder IN_LIST allowed)
      continue()
    endif()
    list(APPEND allowed ${folder})
    get_property(entries GLOBAL PROPERTY "GC_LAYERING:${folder}")
    foreach(entry ${entries})
      gc_layering_expand(${entry} named)
      list(APPEND pending ${named})
    endforeach()
  endwhile()
  list(SORT allowed)

  set(root ${CMAKE_BINARY_DIR}/include-roots/${target})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${allowed})
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${folder})
      continue()  # a line for a folder not made yet
    endif()
    # Headers are spelled from platform/ or src/: platform/system is "system/...", src/net/io "net/io/...".
    gc_spelled(${folder} link)
    gc_link_folder(${folder} ${link} ${root})
  endforeach()

  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PRIVATE ${root})
    set_target_properties(${target} PROPERTIES GC_INCLUDE_ROOT ${root})
  endif()
  gc_consumer_include_paths(${target})

  if(NOT GAME_CLIENT_TESTS OR kind STREQUAL "INTERFACE_LIBRARY")
    return()
  endif()
  # The check: with the include directories the target compiles with (its dependencies' included), the
  # first header of every folder with a line is found exactly when the table allows the folder.
  set(probe "// Generated from scripts/layering.txt for ${target}.\n")
  foreach(folder ${folders})
    if(NOT folder MATCHES "^(platform|src)/")
      continue()
    endif()
    file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT headers)
      continue()
    endif()
    list(SORT headers)
    list(GET headers 0 header)
    gc_spelled(${header} spelled)
    if(folder IN_LIST allowed)
      string(APPEND probe "#if !__has_include(\"${spelled}\")\n#error \"${target} cannot include ${folder}\"\n#endif\n")
    else()
      string(APPEND probe "#if __has_include(\"${spelled}\")\n#error \"${target} can include ${folder}\"\n#endif\n")
    endif()
  endforeach()
  set(probe_file ${CMAKE_BINARY_DIR}/include-root-checks/${target}.cpp)
  file(WRITE ${probe_file} "${probe}")
  add_test(NAME include_root_${target}
           COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only
                   "-I$<JOIN:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>,;-I>" ${probe_file}
           COMMAND_EXPAND_LISTS)
  set_tests_properties(include_root_${target} PROPERTIES LABELS layering)
endfunction()

# Consumers of <target> that have no include root of their own (tests, benchmarks, fuzz targets,
# tools) see platform/ and src/ whole; a consumer with a root sees only its root.
function(gc_consumer_include_paths target)
  foreach(tree platform src)
    target_include_directories(${target} INTERFACE
      "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:GC_INCLUDE_ROOT>>>:${CMAKE_SOURCE_DIR}/${tree}>")
  endforeach()
endfunction()

# A library outside platform/ and src/ (tools/) sees platform/ and src/ whole, and so do its consumers.
function(gc_full_include_paths target)
  get_target_property(kind ${target} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/src)
  endif()
  gc_consumer_include_paths(${target})
endfunction()
