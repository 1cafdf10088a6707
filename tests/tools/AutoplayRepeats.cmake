# Runs `zoomix --autoplay` twice from fresh records with the same seed and fails unless both runs
# print the same lines and save the same record, and unless the scripted player has bought in every
# shop on the way (power-ups, tree levels, dresses and animals, each paid in gold).
#   cmake -DZOOMIX=<binary> -DWORK=<scratch folder> [-DSECONDS=600] -P AutoplayRepeats.cmake
if(NOT ZOOMIX OR NOT WORK)
  message(FATAL_ERROR "AutoplayRepeats: pass -DZOOMIX=<binary> -DWORK=<folder>")
endif()
if(NOT SECONDS)
  set(SECONDS 600)
endif()
file(REMOVE_RECURSE "${WORK}")
foreach(run a b)
  file(MAKE_DIRECTORY "${WORK}/${run}")
  execute_process(COMMAND "${ZOOMIX}" --headless --autoplay --seed 7 --seconds ${SECONDS} --data-dir "${WORK}/${run}"
                  OUTPUT_VARIABLE out_${run} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "autoplay run ${run} ended with ${rc}:\n${out_${run}}")
  endif()
  file(READ "${WORK}/${run}/PlayerData.json" save_${run})
endforeach()
if(NOT out_a STREQUAL out_b)
  message(FATAL_ERROR "two autoplay runs with one seed printed different lines:\n${out_a}\n----\n${out_b}")
endif()
if(NOT save_a STREQUAL save_b)
  message(FATAL_ERROR "two autoplay runs with one seed saved different records")
endif()
foreach(line "spawn time level 1 in zone 0" "keeper level 1 in zone 0" "tree of world 0 level 1" "dress "
             "first RABBIT bought" "bought: animals ")
  string(FIND "${out_a}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the autoplay run printed no \"${line}\":\n${out_a}")
  endif()
endforeach()
message(STATUS "autoplay repeats: same lines and same record")
