# Debian's hardening flags (dpkg-buildflags with hardening=+all) for everything the game is made
# of: a canary in the stack frames that hold arrays, checked string and memory functions, and
# every symbol bound and the relocations made read-only before the game runs (full RELRO).
# Position-independent executables are the compiler's default on Debian already.
option(CLICKMONGER_HARDENING "Build with Debian's hardening flags" ON)
if(CLICKMONGER_HARDENING)
  add_compile_options(-fstack-protector-strong)
  # The checked functions need the optimiser, so not in a Debug build; a sanitizer build checks
  # the same calls its own way.
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
