# Writes DEPFILE, which names the files of the program folder that the step making OUTPUT looks
# at: the build runs the step again when one of them is missing (or newer than OUTPUT), and only
# then. FILES holds paths joined by "|"; for every picture of FROM's project folders the
# picture of that name in TO is named too.
#
#   cmake -DOUTPUT=<stamp> -DDEPFILE=<file> [-DFILES=a|b] [-DFROM=<built samples> -DTO=<program folder>]
#         -P program_depfile.cmake
string(REPLACE "|" ";" files "${FILES}")
if(DEFINED FROM)
  foreach(folder domy interier)
    file(GLOB pictures "${FROM}/${folder}/*.bmp")
    foreach(picture IN LISTS pictures)
      get_filename_component(name "${picture}" NAME)
      list(APPEND files "${TO}/${folder}/${name}")
    endforeach()
  endforeach()
endif()

# Make's rules: a blank, "#" and "$" are escaped.
function(escaped path out)
  string(REPLACE "$" "$$" path "${path}")
  string(REPLACE " " "\\ " path "${path}")
  string(REPLACE "#" "\\#" path "${path}")
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

escaped("${OUTPUT}" text)
string(APPEND text ":")
foreach(file IN LISTS files)
  escaped("${file}" file)
  string(APPEND text " \\\n  ${file}")
endforeach()
file(WRITE "${DEPFILE}" "${text}\n")
