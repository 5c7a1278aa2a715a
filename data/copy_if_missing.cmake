# Copies SOURCE to TARGET when TARGET does not exist.
if(NOT EXISTS "${TARGET}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
