#pragma once

#include "platform/base/DateTime.h"
#include "platform/base/TimeSpan.h"

namespace Base {

// The source of dates: UTC now, local now and the local zone's offset.
//
// By default the system clock and the machine's time zone. Tests fix the instant (and step it
// with Advance) and the local offset, so nothing depends on when or where they run; Reset goes
// back to the system.
class Clock {
public:
    static DateTime UtcNow();
    static DateTime Now();

    // The local zone's offset from UTC at a UTC reading.
    static TimeSpan LocalOffset(DateTime utc);
    // Local reading of a UTC one and back (a local time skipped or repeated by a daylight-saving
    // change resolves as the machine's zone resolves it).
    static DateTime UtcToLocal(DateTime utc);
    static DateTime LocalToUtc(DateTime local);

    static void SetUtcNow(DateTime utc);
    static void Advance(TimeSpan span);
    static void SetLocalOffset(TimeSpan offset);
    static void Reset();
};

} // namespace Base
