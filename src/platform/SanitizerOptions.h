#pragma once

// In sanitizer builds, LeakSanitizer ignores what fontconfig keeps for the
// life of the process (its configuration is never freed). Include this in
// exactly one file of each program.
#ifdef GLYVANT_SANITIZE
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
// Without the table of suppressions used at exit, a command's error output
// is the same as in a normal build.
extern "C" const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif
