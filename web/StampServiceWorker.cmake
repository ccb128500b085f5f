# Writes the page's service worker with the site's version: a hash of the files it keeps, so a new
# build always makes a new worker (which then drops the old copy).
# cmake -DSITE=<site folder> -DTEMPLATE=<web/sw.js> -P StampServiceWorker.cmake
set(hashes "")
foreach(name index.html bellstrike.js bellstrike.wasm bellstrike.data)
  file(SHA256 ${SITE}/${name} hash)
  string(APPEND hashes "${hash}")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${TEMPLATE} text)
string(REPLACE "@BELLSTRIKE_SITE_VERSION@" ${version} text "${text}")
file(WRITE ${SITE}/sw.js "${text}")
