# Project-wide compile flags: warnings, optional sanitizers, and the float settings the pixel
# kernels need so that GCC vectorises them (no errno, no trapping math).
add_compile_options(-Wall -Wextra -Wpedantic)
if(TINTWELL_WERROR)
  add_compile_options(-Werror)
endif()
add_compile_options(-fno-math-errno -fno-trapping-math)
if(TINTWELL_SANITIZE)
  # -O1 with line tables keeps the sanitizer build quick on small CI machines; GCC 12 reports
  # false maybe-uninitialized warnings inside the standard library under AddressSanitizer.
  add_compile_options(-O1 -g1 -Wno-maybe-uninitialized)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TINTWELL_FUZZ)
  # libFuzzer needs clang (scripts/fuzz picks Debian's clang 16); every library is instrumented for
  # coverage and checked by the sanitizers, and only the fuzzers link libFuzzer's main.
  add_compile_options(-g -O1 -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
