# cmake -DOBJDUMP=<objdump> -DPROGRAM=<executable> -P CheckNoZipNeeded.cmake
# Fails when the executable names libzip, libcrypto or libbz2 among the libraries it needs.
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE failed)
if(failed OR NOT headers MATCHES "NEEDED")
  message(FATAL_ERROR "objdump cannot read the libraries that ${PROGRAM} needs")
endif()
string(REGEX MATCHALL "NEEDED[ \t]+lib(zip|crypto|bz2)[^ \t\r\n]*" found "${headers}")
if(found)
  message(FATAL_ERROR "${PROGRAM} loads at start what only unpacking a package needs: ${found}")
endif()
message(STATUS "${PROGRAM}: no libzip, libcrypto or libbz2 at load time")
