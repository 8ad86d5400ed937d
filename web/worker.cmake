# Writes the site's service worker, sw.js in the folder site: the build's id
# and the list of the site's files (one a line in the file list, relative to
# the site) above the worker's own code (the file code). The id is a digest of
# every one of those files and of the code, so that any change to the site
# makes a worker of other bytes, which a browser takes as a new one.
#   cmake -Dsite=DIR -Dlist=FILE -Dcode=FILE -P worker.cmake
file(STRINGS ${list} names)
file(READ ${code} worker)
set(digests "")
# The folder itself is what a visitor opens: it is kept beside index.html.
set(quoted "\"./\"")
foreach(name ${names})
  file(SHA256 ${site}/${name} digest)
  string(APPEND digests "${digest} ${name}\n")
  string(REPLACE "\\" "\\\\" name "${name}")
  string(REPLACE "\"" "\\\"" name "${name}")
  string(APPEND quoted ", \"${name}\"")
endforeach()
string(SHA256 build "${digests}${worker}")
string(SUBSTRING ${build} 0 16 build)
file(WRITE ${site}/sw.js
  "// Written as the site was built: its id and its files, then the worker.\n"
  "const build = '${build}';\n"
  "const files = [${quoted}];\n\n"
  "${worker}")
