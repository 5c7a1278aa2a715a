# Lays the sample projects of FROM into the program folder TO: a project is copied only when its
# picture does not exist there, so a sample the user has opened and saved (or a project of the
# same name) is never replaced. Both files are copied under hidden temporary names first and
# take their names only when both are whole, the mask file first and the picture last, as the
# program's import does: the project list shows pictures, so a run that fails or is killed half
# way leaves nothing that would pass for the sample, at most a mask file without its picture,
# which is no project and which the next run replaces.
#
#   cmake -DFROM=<built samples> -DTO=<program folder> -P lay_samples.cmake

# Removes what this copy made and ends the run with the reason.
function(give_up why)
  file(REMOVE ${ARGN})
  message(FATAL_ERROR "${why}")
endfunction()

foreach(folder domy interier)
  file(MAKE_DIRECTORY "${TO}/${folder}")
  file(GLOB pictures "${FROM}/${folder}/*.bmp")
  foreach(picture IN LISTS pictures)
    get_filename_component(name "${picture}" NAME)
    set(target "${TO}/${folder}/${name}")
    set(temp "${TO}/${folder}/.zanteva-sample-${name}")
    # What an earlier run left when it was killed, or a second name of a laid sample (see below).
    file(REMOVE "${temp}.tmp" "${temp}.mask.tmp")
    if(NOT EXISTS "${target}" AND NOT IS_SYMLINK "${target}")
      file(COPY_FILE "${picture}" "${temp}.tmp" RESULT failed)
      if(failed)
        give_up("${target} cannot be laid: ${failed}" "${temp}.tmp")
      endif()
      file(COPY_FILE "${picture}.mask" "${temp}.mask.tmp" RESULT failed)
      if(failed)
        give_up("${target}.mask cannot be laid: ${failed}" "${temp}.tmp" "${temp}.mask.tmp")
      endif()
      file(RENAME "${temp}.mask.tmp" "${target}.mask" RESULT failed)
      if(failed)
        give_up("${target}.mask cannot be laid: ${failed}" "${temp}.tmp" "${temp}.mask.tmp")
      endif()
      file(RENAME "${temp}.tmp" "${target}" NO_REPLACE RESULT failed)
      if(failed)
        give_up("${target} cannot be laid: ${failed}" "${target}.mask" "${temp}.tmp")
      endif()
      # CMake makes a rename that must not replace by a hard link and keeps the old name, which
      # would hold the sample's first content after the user's saves.
      file(REMOVE "${temp}.tmp")
      message(STATUS "Sample project ${folder}/${name} laid into the program folder")
    endif()
  endforeach()
endforeach()
