#pragma once
// Whether this build runs under a sanitizer that checks the process as it
// ends: the address sanitizer's leak report, the thread sanitizer's summary
// and exit status. Such a build must end through exit, its objects freed.
namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLeakCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kLeakCheckedBuild = true;
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif
#else
inline constexpr bool kLeakCheckedBuild = false;
#endif

#if defined(__SANITIZE_THREAD__)
inline constexpr bool kRaceCheckedBuild = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
inline constexpr bool kRaceCheckedBuild = true;
#else
inline constexpr bool kRaceCheckedBuild = false;
#endif
#else
inline constexpr bool kRaceCheckedBuild = false;
#endif

inline constexpr bool kCheckedAtEnd = kLeakCheckedBuild || kRaceCheckedBuild;

}  // namespace platform
