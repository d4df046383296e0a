#pragma once

// The daemon client's waits, in seconds, from which the tests derive their time bounds.
namespace sonvia::test {

// The time-out of every answer, the socket's read time-out, and the pause before
// connecting and again after logging in.
constexpr double kResponseTimeout = 2.0;
constexpr double kReadTimeout = 2.0;
constexpr double kOpenPause = 0.5;
// On top of an upper bound: loaded machines and sanitizer builds.
constexpr double kSlack = 1.5;
// Below a lower bound: clock granularity.
constexpr double kEarly = 0.1;

// A daemon that does not answer: every command has one deadline of the response time-out,
// counted from the command.
constexpr double kSilentWaitMin = kResponseTimeout;
constexpr double kSilentWaitMax = kResponseTimeout;

} // namespace sonvia::test
