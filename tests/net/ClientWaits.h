#pragma once

// The daemon client's waits, in seconds, from which the tests derive their time bounds.
namespace sonvia::test {

// The time-out of every answer and the pause before connecting and again after logging in.
constexpr double kResponseTimeout = 4.0;
constexpr double kOpenPause = 0.5;
// On top of an upper bound: loaded machines and sanitizer builds.
constexpr double kSlack = 1.5;
// Below a lower bound: clock granularity.
constexpr double kEarly = 0.1;

// A daemon that does not answer: every command has one deadline, the response time-out
// after it was sent, and each read waits only for what is left of it.
constexpr double kSilentWaitMin = kResponseTimeout;
constexpr double kSilentWaitMax = kResponseTimeout;

} // namespace sonvia::test
