# Fails when a lower layer includes an upper one. Run as a test:
#   cmake -DROOT=<source folder> -P CheckLayers.cmake
# Each rule names a folder and the only project folders its files may include from; includes of
# the standard library and other libraries are not project folders and pass.
cmake_minimum_required(VERSION 3.25)

set(rules
  "engine/core=engine/core/"
  "engine=engine/"
)
# Top folders of the project: an include that starts with one of them is a project include.
set(project_folders engine common ecs infosystems gui app gameplay content apps tests bench)

set(violations "")
foreach(rule ${rules})
  string(REPLACE "=" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*" "\\1" path "${line}")
      string(REGEX MATCH "^[^/]+" top "${path}")
      if(NOT top IN_LIST project_folders OR NOT path MATCHES "/")
        continue()
      endif()
      string(FIND "${path}" "${allowed}" at)
      if(NOT at EQUAL 0)
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(APPEND violations "\n  ${shown} includes ${path} (${folder} may include only ${allowed})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  message(FATAL_ERROR "A lower layer includes an upper one:${violations}")
endif()
