# The layers of game/, lowest first, and what each may use. A folder's files may include their own
# folder, the folders listed for it, engine/ and platform/, and nothing else of game/; its library
# links exactly those libraries. The files directly in game/ (the gameplay scene and the launch
# options) are the layer "scene", which may use every other. CheckGameLayers.cmake enforces the
# includes at build time, so a wrong-way include fails the build, not only the link.
#
# record        the player record, its sub-records, parse and serialize, dates, inventory
# catalog       tables and their managers; reads the record through PlayerRecordView
# state         PlayerManager and the other owners of the record; raises events, calls no screen
# localize      the text table by language and the language choice (reads the preferences)
# content_check every table and the agreements between them (zoomix --check-content)
# audio         music, sound effects and the mute states (everyone above plays sounds through it)
# script        the Lua sandbox and the item scripts' host functions
# progress      achievements (later the tutorial, the intro story, reminders)
# floor         the zoo floor
# rewards       rewarded videos and the rewards paid for them
# shops         the shops (they sell for videos too)
# store         the diamond store: the app store's packs, purchases credited once
# online        the backend client, redeem codes, analytics trackers (listen to the floor and ads)
# screens       the main screen and the other screens (only the scene includes them)
# debug         developer panels and console, developer builds only (ZOOMIX_DEV_TOOLS)
set(ZOOMIX_GAME_LAYERS record catalog state localize content_check audio script progress floor rewards shops
    store online screens debug scene)

set(ZOOMIX_GAME_USES_record "")
set(ZOOMIX_GAME_USES_catalog record)
set(ZOOMIX_GAME_USES_state record catalog)
set(ZOOMIX_GAME_USES_localize record catalog state)
set(ZOOMIX_GAME_USES_content_check record catalog state localize)
set(ZOOMIX_GAME_USES_audio record catalog state)
set(ZOOMIX_GAME_USES_script record catalog state)
set(ZOOMIX_GAME_USES_progress record catalog state localize audio)
set(ZOOMIX_GAME_USES_floor record catalog state localize audio progress)
set(ZOOMIX_GAME_USES_shops record catalog state localize audio progress floor rewards)
set(ZOOMIX_GAME_USES_rewards record catalog state localize audio progress floor)
set(ZOOMIX_GAME_USES_store record catalog state localize audio progress)
set(ZOOMIX_GAME_USES_online record catalog state localize audio progress floor rewards)
set(ZOOMIX_GAME_USES_screens record catalog state localize audio script progress floor shops rewards store online)
set(ZOOMIX_GAME_USES_debug record catalog state localize audio script progress floor shops rewards store online
    screens)
set(ZOOMIX_GAME_USES_scene record catalog state localize content_check audio script progress floor shops rewards
    store online screens debug)

# The library of a layer. The record keeps its own name: it is shared with the cloud server.
function(zoomix_game_layer_target layer out)
  if(layer STREQUAL "record")
    set(${out} zoomix_record PARENT_SCOPE)
  else()
    set(${out} zoomix_game_${layer} PARENT_SCOPE)
  endif()
endfunction()
