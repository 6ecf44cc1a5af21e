#pragma once
#include <gtest/gtest.h>

// Skips a test that needs other processes (running a built program, forking,
// signals): the browser build's unit suite runs under node, one process
// without them. Elsewhere it does nothing.
#ifdef __EMSCRIPTEN__
#define QF_SKIP_WITHOUT_PROCESSES() \
    GTEST_SKIP() << "needs other processes (POSIX fork, exec or signals), which node does not give a program"
#else
#define QF_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#endif
