#pragma once
// The exit codes of the orrery's commands without windows (the headless
// command and the sub-commands it hands over to).

namespace kestrane {

inline constexpr int kHeadlessOk = 0;
inline constexpr int kHeadlessFailed = 1;
inline constexpr int kHeadlessUsageError = 2;

}  // namespace kestrane
