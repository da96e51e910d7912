/*
 * Holds the shared quiet Progress and never-raised Cancel as function-local statics, built on
 * first use.
 */
#include "platform/Progress.h"

namespace glyvant {

Progress& QuietProgress()
{
    static Progress quiet;
    return quiet;
}

const Cancel& NeverCancelled()
{
    static const Cancel never;
    return never;
}

} // namespace glyvant
