# The libraries of the web build, compiled with emcc from Debian's own source packages
# (scripts/web unpacks them into STACKRUN_WEB_SOURCES) and from the header-only packages
# installed for the desktop build. The targets carry the desktop build's names, so the
# rest of the tree links them without knowing which target it is built for.
set(STACKRUN_WEB_SOURCES "" CACHE PATH "Unpacked SDL2, Bullet and SQLite source packages")
if(NOT IS_DIRECTORY "${STACKRUN_WEB_SOURCES}")
  message(FATAL_ERROR "STACKRUN_WEB_SOURCES (\"${STACKRUN_WEB_SOURCES}\") is not a folder; build with scripts/web.")
endif()

function(stackrun_find_source var pattern)
  file(GLOB found LIST_DIRECTORIES true "${STACKRUN_WEB_SOURCES}/${pattern}")
  list(FILTER found EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
  if(NOT found)
    message(FATAL_ERROR "No ${pattern} under ${STACKRUN_WEB_SOURCES}; run scripts/web.")
  endif()
  list(GET found 0 dir)
  set(${var} "${dir}" PARENT_SCOPE)
endfunction()
stackrun_find_source(SDL2_SOURCE "libsdl2-*")
stackrun_find_source(BULLET_SOURCE "bullet-*")
stackrun_find_source(SQLITE_SOURCE "sqlite3-*")

# Third-party code is not ours to warn about. What runs once a frame or less (the window and
# input glue, the settings database) is built for size: it is a third of the download.
set(third_party_options -w -O2)
set(cold_third_party_options -w -Oz)

# Header-only Debian packages, seen through a folder of their own so that the rest of
# /usr/include (the host's C library) never reaches emcc.
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann CLI stb AL)
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
add_library(stackrun_host_headers INTERFACE)
target_include_directories(stackrun_host_headers SYSTEM INTERFACE ${host_headers} ${host_headers}/stb)

# SDL2: the core and its emscripten, dummy and generic backends.
set(sdl_dirs . atomic audio audio/dummy audio/disk audio/emscripten cpuinfo events file
    filesystem/emscripten haptic haptic/dummy joystick joystick/emscripten joystick/virtual
    libm loadso/dlopen locale locale/emscripten misc misc/emscripten power power/emscripten
    render render/opengles2 render/software sensor sensor/dummy stdlib thread thread/pthread
    timer timer/unix video video/emscripten video/yuv2rgb)
set(sdl_sources)
foreach(dir ${sdl_dirs})
  file(GLOB found ${SDL2_SOURCE}/src/${dir}/*.c)
  list(APPEND sdl_sources ${found})
endforeach()
add_library(stackrun_sdl2 STATIC ${sdl_sources})
# Not SYSTEM: ahead of the older SDL headers emscripten keeps in its system folders.
target_include_directories(stackrun_sdl2 PUBLIC ${SDL2_SOURCE}/include)
target_include_directories(stackrun_sdl2 PRIVATE ${SDL2_SOURCE}/src)
target_compile_options(stackrun_sdl2 PRIVATE ${cold_third_party_options} -idirafter ${SDL2_SOURCE}/src/video/khronos)
add_library(SDL2::SDL2 ALIAS stackrun_sdl2)

# Bullet from its unity sources, plus the character controller they leave out.
add_library(stackrun_bullet STATIC
  ${BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${BULLET_SOURCE}/src/btBulletDynamicsAll.cpp
  ${BULLET_SOURCE}/src/BulletDynamics/Character/btKinematicCharacterController.cpp)
target_include_directories(stackrun_bullet SYSTEM PUBLIC ${BULLET_SOURCE}/src)
target_compile_options(stackrun_bullet PRIVATE ${third_party_options})
add_library(PkgConfig::BULLET ALIAS stackrun_bullet)

# SQLite from its amalgamation (scripts/web generates sqlite3.c); one thread, no extensions,
# and none of what a key/value table never asks for (SQLite's own list of options that keep
# the amalgamation whole).
add_library(stackrun_sqlite STATIC ${SQLITE_SOURCE}/sqlite3.c)
target_include_directories(stackrun_sqlite SYSTEM PUBLIC ${SQLITE_SOURCE})
target_compile_definitions(stackrun_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_MAX_EXPR_DEPTH=0 SQLITE_OMIT_DECLTYPE SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_SHARED_CACHE SQLITE_OMIT_JSON)
target_compile_options(stackrun_sqlite PRIVATE ${cold_third_party_options})
add_library(SQLite::SQLite3 ALIAS stackrun_sqlite)

# stb: the desktop links libstb.so, which holds the implementations; here they are compiled in.
add_library(stackrun_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementations.c)
target_link_libraries(stackrun_stb PUBLIC stackrun_host_headers)
target_compile_options(stackrun_stb PRIVATE ${third_party_options})
add_library(PkgConfig::STB ALIAS stackrun_stb)

add_library(glm::glm ALIAS stackrun_host_headers)
add_library(nlohmann_json::nlohmann_json ALIAS stackrun_host_headers)
add_library(CLI11::CLI11 ALIAS stackrun_host_headers)
# OpenAL and OpenGL ES come with emscripten (-lopenal, WebGL 2); Debian's AL headers declare
# the same API and add the extension names the backend asks for at run time.
add_library(OpenAL::OpenAL ALIAS stackrun_host_headers)
add_library(stackrun_webgl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS stackrun_webgl)
# Sounds are decoded with stb_vorbis here (see platform/audio).
add_library(PkgConfig::SNDFILE ALIAS stackrun_stb)

# clang 14 warns on every coroutine that it takes the names from std::experimental, which is
# where this libc++ keeps them (platform/core/coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
