# Plants one bad include in each layer of a scratch tree and expects the layering check to fail on
# it, naming the file and the include; a tree whose every layer includes only what it may passes.
# The scratch tree holds the real engine CMakeLists.txt files, so the engine's module order under
# test is the one the build declares. Run as a test:
#   cmake -DROOT=<source folder> -DWORK=<scratch folder> -P planted_includes.cmake
cmake_minimum_required(VERSION 3.25)

# file=the include planted in it
set(planted
  "engine/core/planted.h=engine/rx/observable_value.h"
  "engine/rx/planted.cpp=engine/async/task.h"
  "engine/ui/planted.h=engine/render/window.h"
  "engine/render/planted.cpp=common/misc/utils.h"
  "common/planted.h=ecs/core/entity.h"
  "ecs/planted.cpp=gui/mgui.h"
  "infosystems/planted.h=ecs/core/entity.h"
  "gui/planted.h=app/camera/m_camera.h"
  "app/planted.cpp=gameplay/battle/battle_rules.h"
  "gameplay/planted.h=content/content.h"
  "content/planted.cpp=apps/script/script.h"
  "apps/planted.cpp=tests/support/runtime_fixture.h"
)
set(allowed_everywhere
  "engine/core/fine.h=engine/core/ref.h"
  "engine/render/fine.cpp=engine/ui/canvas.h"
  "engine/render/fine2.cpp=engine/core/log.h"
  "common/fine.h=engine/rx/command.h"
  "ecs/fine.h=common/misc/utils.h"
  "infosystems/fine.h=common/misc/utils.h"
  "gui/fine.h=ecs/core/entity.h"
  "app/fine.h=gui/mgui.h"
  "gameplay/fine.h=app/camera/m_camera.h"
  "content/fine.h=gameplay/battle/battle_rules.h"
  "apps/fine.cpp=content/content.h"
)

function(make_tree dir)
  file(REMOVE_RECURSE "${dir}")
  file(GLOB module_lists RELATIVE "${ROOT}" "${ROOT}/engine/*/CMakeLists.txt")
  foreach(list_file ${module_lists})
    configure_file("${ROOT}/${list_file}" "${dir}/${list_file}" COPYONLY)
  endforeach()
  foreach(entry ${ARGN})
    string(REPLACE "=" ";" parts "${entry}")
    list(GET parts 0 file)
    list(GET parts 1 include)
    file(WRITE "${dir}/${file}" "#pragma once\n#include <vector>\n#include \"${include}\"\n")
  endforeach()
endfunction()

function(run_check dir result_var output_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${dir} -P ${ROOT}/cmake/CheckLayers.cmake
                  RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

set(failures "")
make_tree("${WORK}/allowed" ${allowed_everywhere})
run_check("${WORK}/allowed" result output)
if(NOT result EQUAL 0)
  string(APPEND failures "\n  a tree of allowed includes failed the check:\n${output}")
endif()

set(index 0)
foreach(entry ${planted})
  string(REPLACE "=" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  make_tree("${WORK}/planted-${index}" ${allowed_everywhere} "${entry}")
  run_check("${WORK}/planted-${index}" result output)
  string(FIND "${output}" "${file} includes ${include}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "\n  ${file} including ${include} was not reported:\n${output}")
  endif()
  math(EXPR index "${index} + 1")
endforeach()
file(REMOVE_RECURSE "${WORK}")

if(failures)
  message(FATAL_ERROR "The layering check missed:${failures}")
endif()
