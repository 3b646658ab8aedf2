# cmake -DPAGE=<emcc's output> -DLATE=<sounds fetched after the first frame> -DICONS=<app icons>
#       -DTEMPLATES=<cmake/web> -DSITE=<site> -P Site.cmake
# Assembles the static site: the game's script, wasm, packed assets and late sounds under names
# that carry their content's hash (a host may keep them for good), the page that names them,
# the manifest and icons that make it installable, and the service worker that keeps this
# build for offline play in a cache named after it. Each text and binary file gets the brotli
# and gzip copies a server sends.
cmake_policy(VERSION 3.25)
file(REMOVE_RECURSE ${SITE})
file(MAKE_DIRECTORY ${SITE}/icons)

set(fingerprints "")
# Copies `source` to the site as <stem>.<hash>.<extension>; sets <var>_URL and <var>_SIZE.
function(hashed_copy var source stem)
  file(SHA256 ${source} hash)
  string(SUBSTRING ${hash} 0 12 hash)
  get_filename_component(extension ${source} LAST_EXT)
  set(name ${stem}.${hash}${extension})
  file(COPY_FILE ${source} ${SITE}/${name})
  file(SIZE ${source} size)
  set(${var}_URL ${name} PARENT_SCOPE)
  set(${var}_SIZE ${size} PARENT_SCOPE)
  set(fingerprints "${fingerprints}${name};" PARENT_SCOPE)
endfunction()

hashed_copy(SCRIPT ${PAGE}/stackrun.js stackrun)
hashed_copy(WASM ${PAGE}/stackrun.wasm stackrun)
hashed_copy(DATA ${PAGE}/stackrun.data stackrun)

# Sounds the game can start without: the page writes them into /assets/sounds after the first
# frame, where the game picks them up.
set(LATE_SOUNDS "")
set(late_files "")
file(GLOB late_sounds ${LATE}/*)
foreach(sound ${late_sounds})
  get_filename_component(name ${sound} NAME)
  get_filename_component(stem ${sound} NAME_WE)
  hashed_copy(SOUND ${sound} ${stem})
  string(APPEND LATE_SOUNDS "{\"path\": \"/assets/sounds/${name}\", \"url\": \"${SOUND_URL}\"},")
  list(APPEND late_files ${SOUND_URL})
endforeach()
string(REGEX REPLACE ",$" "" LATE_SOUNDS "${LATE_SOUNDS}")

file(GLOB icons ${ICONS}/*.png)
file(COPY ${icons} DESTINATION ${SITE}/icons)
file(COPY ${TEMPLATES}/manifest.webmanifest DESTINATION ${SITE})
configure_file(${TEMPLATES}/index.html ${SITE}/index.html @ONLY)

# The build is named by everything it serves.
set(kept ./ manifest.webmanifest ${SCRIPT_URL} ${WASM_URL} ${DATA_URL} ${late_files})
foreach(icon ${icons})
  get_filename_component(name ${icon} NAME)
  list(APPEND kept icons/${name})
  file(SHA256 ${icon} hash)
  string(APPEND fingerprints "${hash};")
endforeach()
file(SHA256 ${SITE}/index.html page_hash)
file(SHA256 ${SITE}/manifest.webmanifest manifest_hash)
string(SHA256 BUILD "${fingerprints}${page_hash}${manifest_hash}")
string(SUBSTRING ${BUILD} 0 12 BUILD)
list(TRANSFORM kept REPLACE "^(.+)$" "\"\\1\"")
list(JOIN kept ", " KEPT_FILES)
configure_file(${TEMPLATES}/sw.js ${SITE}/sw.js @ONLY)

file(GLOB packable ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data ${SITE}/*.webmanifest)
foreach(command "gzip;-9;-k;-n;-f" "brotli;-q;11;-k;-f")
  execute_process(COMMAND ${command} ${packable} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot compress the site with ${command} (are gzip and brotli installed?).")
  endif()
endforeach()
