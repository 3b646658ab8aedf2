# cmake -DFROM=<assets> -DTO=<folder> -P PackAssets.cmake
# Copies the game's assets for the browser, with every WAV sound as Ogg Vorbis: a tenth of
# the download, and the form the web build decodes.
file(REMOVE_RECURSE ${TO})
file(COPY ${FROM}/ DESTINATION ${TO} PATTERN "*.wav" EXCLUDE)
file(GLOB sounds ${FROM}/sounds/*.wav)
foreach(sound ${sounds})
  get_filename_component(name ${sound} NAME_WE)
  execute_process(COMMAND sox ${sound} -C 3 ${TO}/sounds/${name}.ogg RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot convert ${sound} to Ogg Vorbis (is sox installed?).")
  endif()
endforeach()
