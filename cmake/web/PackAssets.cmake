# cmake -DFROM=<assets> -DTO=<folder> -DLATE=<folder> -DLATE_SOUNDS=<names> -DICON_GEN=<icon_gen>
#       -P PackAssets.cmake
# Copies the game's assets for the browser, as small as they can be:
# - every WAV sound as Ogg Vorbis: a tenth of the download, and the form the web build decodes;
# - the sounds named in LATE_SOUNDS (the music) into LATE instead, for the page to fetch once
#   the game shows;
# - the fonts cut down to the letters baked into the glyph atlas (the game draws no others),
#   with the atlas baked again from the cut fonts, whose fingerprints the game checks.
file(REMOVE_RECURSE ${TO} ${LATE})
file(MAKE_DIRECTORY ${LATE})
file(COPY ${FROM}/ DESTINATION ${TO} PATTERN "*.wav" EXCLUDE PATTERN "*.ttf" EXCLUDE PATTERN "ui" EXCLUDE)
file(GLOB sounds ${FROM}/sounds/*.wav)
foreach(sound ${sounds})
  get_filename_component(name ${sound} NAME_WE)
  execute_process(COMMAND sox ${sound} -C 3 ${TO}/sounds/${name}.ogg RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot convert ${sound} to Ogg Vorbis (is sox installed?).")
  endif()
endforeach()

foreach(name ${LATE_SOUNDS})
  if(NOT EXISTS ${TO}/sounds/${name}.ogg)
    message(FATAL_ERROR "There is no sound ${name} to fetch after the first frame.")
  endif()
  file(RENAME ${TO}/sounds/${name}.ogg ${LATE}/${name}.ogg)
endforeach()

execute_process(COMMAND ${ICON_GEN} --baked-letters OUTPUT_VARIABLE letters
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${ICON_GEN} cannot name the baked letters.")
endif()
file(GLOB fonts ${FROM}/fonts/*.ttf)
foreach(font ${fonts})
  get_filename_component(name ${font} NAME)
  # The kerning table stays: the game spaces its letters by it.
  execute_process(COMMAND pyftsubset ${font} --unicodes=${letters} --legacy-kern
                          --layout-features=kern --output-file=${TO}/fonts/${name}
                  RESULT_VARIABLE failed ERROR_VARIABLE complaint)
  if(failed)
    message(FATAL_ERROR "Cannot cut ${name} down to the baked letters (is fonttools installed?): ${complaint}")
  endif()
endforeach()
execute_process(COMMAND ${ICON_GEN} ${TO} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "Cannot bake the UI for the cut fonts.")
endif()
