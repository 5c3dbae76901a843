# The warnings of our own code, for every target of the project that includes this file (the
# game's, the fuzzer's, the art generator's): all of them, and with CLICKMONGER_WERROR they fail
# the build. Its default is BUILD_TESTING, so the tests' builds (CI, development) stop at a
# warning and a player's build only shows it.
option(CLICKMONGER_WERROR "Warnings in our own code fail the build" ${BUILD_TESTING})
add_compile_options(-Wall -Wextra)
if(CLICKMONGER_WERROR)
  add_compile_options(-Werror)
endif()
