# libzip for reading upgrade packages. The program does not link it: ZipLibrary opens it when a
# package is first unpacked, because libzip brings libcrypto and libbz2, whose loading cost every
# start a good share of its time. The program takes libzip's header for the types and, from the
# library found here, the file name (soname) to open.
#   qv_libzip_headers: include folders, QV_LIBZIP_SONAME and the dynamic loader's library.
#   PkgConfig::LIBZIP: the library itself, for the tests that build archives.
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)

set(QV_LIBZIP_SONAME "" CACHE STRING "The libzip file name to open at run time (empty: the soname of the libzip found)")
set(_qv_libzip_soname "${QV_LIBZIP_SONAME}")
if(NOT _qv_libzip_soname)
  find_library(_qv_libzip_file NAMES zip HINTS ${LIBZIP_LIBRARY_DIRS} NO_CACHE)
  if(_qv_libzip_file AND CMAKE_OBJDUMP)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${_qv_libzip_file}
                    OUTPUT_VARIABLE _qv_libzip_headers ERROR_QUIET)
    if(_qv_libzip_headers MATCHES "SONAME[ \t]+([^ \t\r\n]+)")
      set(_qv_libzip_soname "${CMAKE_MATCH_1}")
    endif()
  endif()
  if(NOT _qv_libzip_soname)
    message(FATAL_ERROR "Cannot read the soname of libzip (${_qv_libzip_file}) with objdump; "
                        "give it with -DQV_LIBZIP_SONAME=libzip.so.<N>")
  endif()
endif()
message(STATUS "libzip is opened at run time as ${_qv_libzip_soname}")

add_library(qv_libzip_headers INTERFACE)
target_include_directories(qv_libzip_headers INTERFACE ${LIBZIP_INCLUDE_DIRS})
target_compile_options(qv_libzip_headers INTERFACE ${LIBZIP_CFLAGS_OTHER})
target_compile_definitions(qv_libzip_headers INTERFACE QV_LIBZIP_SONAME="${_qv_libzip_soname}")
target_link_libraries(qv_libzip_headers INTERFACE ${CMAKE_DL_LIBS})
