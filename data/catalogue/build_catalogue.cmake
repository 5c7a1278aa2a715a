# Builds a catalogue database: CREATE DATABASE at a temporary name beside OUTPUT, the SCHEMA
# and ROWS scripts run by ISQL (isql-fb), then the file renamed to OUTPUT, so that a failed
# build leaves no half-built catalogue behind. LOCK is the engine's lock folder.
get_filename_component(folder "${OUTPUT}" DIRECTORY)
set(building "${OUTPUT}.building")
set(script "${OUTPUT}.sql")
file(REMOVE "${building}")
file(MAKE_DIRECTORY "${LOCK}")
string(REPLACE "'" "''" quoted "${building}")
file(WRITE "${script}"
  "SET NAMES UTF8;\n"
  "CREATE DATABASE '${quoted}' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1250;\n"
  "INPUT '${SCHEMA}';\n"
  "INPUT '${ROWS}';\n"
  "COMMIT;\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env FIREBIRD_LOCK=${LOCK} ${ISQL} -q -b -i ${script}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE "${script}")
if(NOT result EQUAL 0 OR output MATCHES "Statement failed")
  file(REMOVE "${building}")
  message(FATAL_ERROR "isql-fb could not build ${OUTPUT}:\n${output}")
endif()
file(RENAME "${building}" "${OUTPUT}")
