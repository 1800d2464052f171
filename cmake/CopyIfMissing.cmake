# cmake -DSRC=<folder> -DDST=<folder> -P CopyIfMissing.cmake
# Lays the shipped default program folder into DST without ever overwriting a file that is already there:
# settings changed by the user, databases and layouts survive every rebuild.
file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*")
foreach(f ${files})
  if(NOT EXISTS "${DST}/${f}")
    get_filename_component(dir "${DST}/${f}" DIRECTORY)
    file(MAKE_DIRECTORY "${dir}")
    file(COPY_FILE "${SRC}/${f}" "${DST}/${f}")
  endif()
endforeach()
foreach(d DataBase Label PDF)
  file(MAKE_DIRECTORY "${DST}/${d}")
endforeach()
