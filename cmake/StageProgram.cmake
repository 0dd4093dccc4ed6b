# Copies the shipped files into the program folder. The settings file is the user's once it
# exists there, so it is only copied when absent; everything else is refreshed, and a file is
# rewritten only when its content differs, so an unchanged folder is left untouched.
# Hidden files (editor backups, tool locks) are not part of the program.
# -DFONT=<file>: the TrueType font shipped as "aa.ttf" (installed by the first start).
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
foreach(f ${files})
  if(f MATCHES "(^|/)\\.")
    continue()
  endif()
  if(f STREQUAL "tiaoping.ini" AND EXISTS ${DST}/${f})
    continue()
  endif()
  get_filename_component(dir ${DST}/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(COPY_FILE ${SRC}/${f} ${DST}/${f} ONLY_IF_DIFFERENT)
endforeach()

# A lock file that an older merge tool left among the language files.
file(REMOVE ${DST}/language/.merge.lock)

if(FONT)
  file(COPY_FILE ${FONT} ${DST}/aa.ttf ONLY_IF_DIFFERENT)
endif()
