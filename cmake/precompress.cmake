# Writes a gzip and a brotli copy beside each file of the web page that compresses (name.gz,
# name.br), made again only when the file is newer; the page's server sends whichever the browser
# takes. Music and pictures are compressed already and are left as they are.
#   cmake -DSITE=build/web -DGZIP=/usr/bin/gzip -DBROTLI=/usr/bin/brotli -P precompress.cmake
# The page's files lie at the top of the build folder and in fonts/; nothing else there is served.
file(GLOB files LIST_DIRECTORIES false ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data
     ${SITE}/*.webmanifest ${SITE}/*.svg ${SITE}/fonts/*.otf)
foreach(file IN LISTS files)
  if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "gzip failed on ${file}")
    endif()
  endif()
  if(NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br)
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${file} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "brotli failed on ${file}")
    endif()
  endif()
endforeach()
