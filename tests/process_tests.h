#pragma once
#include <gtest/gtest.h>

// Skips a test that needs what only a POSIX system gives a program: other
// processes (running a built program, forking, signals) or resource limits.
// The browser build's unit suite runs under node, one process whose limits
// are not applied. Elsewhere it does nothing.
#ifdef __EMSCRIPTEN__
#define QF_SKIP_UNDER_NODE(needs) GTEST_SKIP() << "needs " needs ", which node does not give a program"
#else
#define QF_SKIP_UNDER_NODE(needs) static_cast<void>(0)
#endif

#define QF_SKIP_WITHOUT_PROCESSES() QF_SKIP_UNDER_NODE("other processes (POSIX fork, exec or signals)")
