#pragma once

#include <QString>

namespace zenta {

// The outcome of a computation as a value: its code and, for a failure, the
// German sentence that explains it. The reason travels with the code from
// the thread that failed to the one that reports it; nothing is left behind
// for a later "last error" query. A code >= 0 is a success (Ok, or a count
// where the function says so), a negative code a failure.
struct CalcStatus
{
    int code = 1;
    QString reason;

    bool failed() const { return code < 0; }
    static CalcStatus failure(int code, const QString &reason) { return {code, reason}; }
};

} // namespace zenta
