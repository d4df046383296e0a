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

constexpr double Ceil(double x)
{
    const auto whole = static_cast<double>(static_cast<long long>(x));
    return whole < x ? whole + 1 : whole;
}

// A daemon that does not answer: reads of kReadTimeout follow each other, each after a
// whole-second reading of the elapsed time; the read after the first reading past the
// response time-out ends the wait. That reading comes at the earliest after the response
// time-out and at the latest one second later.
constexpr double kSilentWaitMin = Ceil(kResponseTimeout / kReadTimeout) * kReadTimeout + kReadTimeout;
constexpr double kSilentWaitMax = Ceil((kResponseTimeout + 1) / kReadTimeout) * kReadTimeout + kReadTimeout;

} // namespace sonvia::test
