#pragma once

// True in a build with the address sanitizer: g++ says so with __SANITIZE_ADDRESS__, clang
// through __has_feature. Checks that the sanitizers' own bookkeeping distorts (memory figures,
// running out of file handles) are skipped there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif
