# Three program folders, each laid with the same two built samples: an empty one gets both; one
# where the user saved the exterior sample (only its mask file changed) and one where only the
# interior's picture is left keep what they hold, byte for byte. Then copies that fail half way.
file(REMOVE_RECURSE "${WORK}")
set(FROM "${WORK}/built")
file(WRITE "${FROM}/domy/Dům.bmp" "built picture")
file(WRITE "${FROM}/domy/Dům.bmp.mask" "built mask")
file(WRITE "${FROM}/interier/Pokoj.bmp" "built picture")
file(WRITE "${FROM}/interier/Pokoj.bmp.mask" "built mask")

function(lay to)
  execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${FROM} -DTO=${to} -P ${SCRIPT} RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "laying into ${to} failed: ${rc}")
  endif()
endfunction()

function(expect file content)
  if(NOT EXISTS "${file}" AND content STREQUAL "")
    return()
  endif()
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing")
  endif()
  file(READ "${file}" got)
  if(NOT got STREQUAL content)
    message(FATAL_ERROR "${file} holds \"${got}\", not \"${content}\"")
  endif()
endfunction()

function(entries folder out)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE "${folder}" "${folder}/*" "${folder}/.*")
  list(REMOVE_DUPLICATES found)
  list(SORT found)
  set(listing "")
  foreach(f IN LISTS found)
    file(READ "${folder}/${f}" content)
    string(APPEND listing "${f}=${content};")
  endforeach()
  set(${out} "${listing}" PARENT_SCOPE)
endfunction()

lay("${WORK}/empty")
expect("${WORK}/empty/domy/Dům.bmp" "built picture")
expect("${WORK}/empty/domy/Dům.bmp.mask" "built mask")
expect("${WORK}/empty/interier/Pokoj.bmp.mask" "built mask")
# Nothing else: no temporary file, no second name of a sample (which would keep its first
# content on the disk after the user's saves).
entries("${WORK}/empty" laid)
set(four "domy/Dům.bmp=built picture;domy/Dům.bmp.mask=built mask;interier/Pokoj.bmp=built picture;interier/Pokoj.bmp.mask=built mask;")
if(NOT laid STREQUAL four)
  message(FATAL_ERROR "laying left: ${laid}")
endif()

# A mask file without its picture, as a run or an import killed between the two renames leaves
# it, is no project: the sample takes its place. What a killed run left under the temporary
# names goes, also where the sample is laid already.
file(WRITE "${WORK}/killed/domy/Dům.bmp.mask" "left alone")
file(WRITE "${WORK}/killed/domy/.zanteva-sample-Dům.bmp.mask.tmp" "half")
file(WRITE "${WORK}/killed/interier/Pokoj.bmp" "built picture")
file(WRITE "${WORK}/killed/interier/Pokoj.bmp.mask" "the user's layers")
file(WRITE "${WORK}/killed/interier/.zanteva-sample-Pokoj.bmp.tmp" "built picture")
lay("${WORK}/killed")
entries("${WORK}/killed" laid)
set(expected "domy/Dům.bmp=built picture;domy/Dům.bmp.mask=built mask;interier/Pokoj.bmp=built picture;interier/Pokoj.bmp.mask=the user's layers;")
if(NOT laid STREQUAL expected)
  message(FATAL_ERROR "laying after a killed run left: ${laid}")
endif()

file(WRITE "${WORK}/used/domy/Dům.bmp" "built picture")
file(WRITE "${WORK}/used/domy/Dům.bmp.mask" "the user's layers")
file(WRITE "${WORK}/used/interier/Pokoj.bmp" "the user's own photograph")
lay("${WORK}/used")
lay("${WORK}/used")
expect("${WORK}/used/domy/Dům.bmp.mask" "the user's layers")
expect("${WORK}/used/interier/Pokoj.bmp" "the user's own photograph")
expect("${WORK}/used/interier/Pokoj.bmp.mask" "")
# A full disk, made by a file size limit (the copies are CMake's own calls, which the program's
# failure seam cannot reach): the first copy (the picture) and the second (the mask file, larger
# here) fail in turn. The run fails and says which file; the folder holds what it held, the
# user's project byte for byte and no temporary file; the next run with room lays the sample.
set(FROM "${WORK}/built-large")
string(REPEAT "p" 100 picture_bytes)
string(REPEAT "m" 300 mask_bytes)
file(WRITE "${FROM}/domy/Dům.bmp" "${picture_bytes}")
file(WRITE "${FROM}/domy/Dům.bmp.mask" "${mask_bytes}")


foreach(limit 50 200)
  set(to "${WORK}/full-${limit}")
  file(WRITE "${to}/domy/Jiný.bmp" "the user's picture")
  file(WRITE "${to}/domy/Jiný.bmp.mask" "the user's layers")
  entries("${to}" before)
  execute_process(COMMAND bash -c "trap '' XFSZ; exec prlimit --fsize=${limit} \"$0\" \"$@\""
                          ${CMAKE_COMMAND} -DFROM=${FROM} -DTO=${to} -P ${SCRIPT}
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE said)
  if(rc EQUAL 0)
    message(FATAL_ERROR "laying onto a full disk (${limit} bytes) did not fail")
  endif()
  if(limit EQUAL 50)
    set(named "Dům.bmp cannot be laid")
  else()
    set(named "Dům.bmp.mask cannot be laid")
  endif()
  string(REGEX REPLACE "[ \n]+" " " said "${said}")  # CMake wraps its messages
  string(FIND "${said}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "laying onto a full disk (${limit} bytes) said: ${said}")
  endif()
  entries("${to}" after)
  if(NOT after STREQUAL before)
    message(FATAL_ERROR "a failed lay (${limit} bytes) left: ${after}")
  endif()
  lay("${to}")
  expect("${to}/domy/Dům.bmp" "${picture_bytes}")
  expect("${to}/domy/Dům.bmp.mask" "${mask_bytes}")
  expect("${to}/domy/Jiný.bmp.mask" "the user's layers")
endforeach()
file(REMOVE_RECURSE "${WORK}")
