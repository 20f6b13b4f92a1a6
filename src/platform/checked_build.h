#pragma once
// Whether this build runs under a sanitizer that checks the process as it
// ends: the address sanitizer's leak report, the thread sanitizer's summary
// and exit status. Such a build must end through exit, its objects freed.
// g++ says so by a macro of its own, clang by __has_feature.
#if defined(__has_feature)
#define PLATFORM_BUILT_WITH(feature) __has_feature(feature)
#else
#define PLATFORM_BUILT_WITH(feature) 0
#endif

namespace platform {

#if defined(__SANITIZE_ADDRESS__) || PLATFORM_BUILT_WITH(address_sanitizer)
inline constexpr bool kLeakCheckedBuild = true;
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif

#if defined(__SANITIZE_THREAD__) || PLATFORM_BUILT_WITH(thread_sanitizer)
inline constexpr bool kRaceCheckedBuild = true;
#else
inline constexpr bool kRaceCheckedBuild = false;
#endif

inline constexpr bool kCheckedAtEnd = kLeakCheckedBuild || kRaceCheckedBuild;

}  // namespace platform
