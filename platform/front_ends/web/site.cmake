# Names this build of the page: the service worker, with the list of the page's files and a
# version made of their contents, and site.list, the files the page's server may serve.
# cmake -DDIR=... -DFILES=a;b;... -DTEMPLATE=service-worker.js.in -P site.cmake
set(contents "")
set(quoted "")
foreach(file ${FILES})
  file(SHA256 ${DIR}/${file} hash)
  string(APPEND contents "${file} ${hash}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
list(JOIN quoted ", " SITE_FILES)
configure_file(${TEMPLATE} ${DIR}/service-worker.js @ONLY)
list(APPEND FILES service-worker.js)
list(JOIN FILES "\n" listed)
file(WRITE ${DIR}/site.list.new "${listed}\n")
file(COPY_FILE ${DIR}/site.list.new ${DIR}/site.list ONLY_IF_DIFFERENT)
file(REMOVE ${DIR}/site.list.new)
