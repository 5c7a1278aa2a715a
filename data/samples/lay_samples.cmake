# Lays the sample projects of FROM into the program folder TO: a project is copied only when
# neither its picture nor its mask file exists there, so a sample the user has opened and saved
# (or a project of the same name) is never replaced. Both files are copied under hidden
# temporary names first and take their names only when both are whole, the picture first, so a
# copy that fails (a full disk) leaves nothing that would pass for the sample and keep the next
# build from laying it.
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
    if(NOT EXISTS "${target}" AND NOT EXISTS "${target}.mask" AND NOT IS_SYMLINK "${target}"
       AND NOT IS_SYMLINK "${target}.mask")
      set(temp "${TO}/${folder}/.zanteva-sample-${name}")
      file(COPY_FILE "${picture}" "${temp}.tmp" RESULT failed)
      if(failed)
        give_up("${target} cannot be laid: ${failed}" "${temp}.tmp")
      endif()
      file(COPY_FILE "${picture}.mask" "${temp}.mask.tmp" RESULT failed)
      if(failed)
        give_up("${target}.mask cannot be laid: ${failed}" "${temp}.tmp" "${temp}.mask.tmp")
      endif()
      file(RENAME "${temp}.tmp" "${target}" NO_REPLACE RESULT failed)
      if(failed)
        give_up("${target} cannot be laid: ${failed}" "${temp}.tmp" "${temp}.mask.tmp")
      endif()
      file(RENAME "${temp}.mask.tmp" "${target}.mask" NO_REPLACE RESULT failed)
      if(failed)
        give_up("${target}.mask cannot be laid: ${failed}" "${target}" "${temp}.mask.tmp")
      endif()
      message(STATUS "Sample project ${folder}/${name} laid into the program folder")
    endif()
  endforeach()
endforeach()
