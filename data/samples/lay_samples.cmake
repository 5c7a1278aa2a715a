# Lays the sample projects of FROM into the program folder TO: a project is copied only when
# neither its picture nor its mask file exists there, so a sample the user has opened and saved
# (or a project of the same name) is never replaced.
#
#   cmake -DFROM=<built samples> -DTO=<program folder> -P lay_samples.cmake
foreach(folder domy interier)
  file(MAKE_DIRECTORY "${TO}/${folder}")
  file(GLOB pictures "${FROM}/${folder}/*.bmp")
  foreach(picture IN LISTS pictures)
    get_filename_component(name "${picture}" NAME)
    set(target "${TO}/${folder}/${name}")
    if(NOT EXISTS "${target}" AND NOT EXISTS "${target}.mask" AND NOT IS_SYMLINK "${target}"
       AND NOT IS_SYMLINK "${target}.mask")
      file(COPY "${picture}" "${picture}.mask" DESTINATION "${TO}/${folder}")
      message(STATUS "Sample project ${folder}/${name} laid into the program folder")
    endif()
  endforeach()
endforeach()
