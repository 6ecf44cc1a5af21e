#pragma once
// The Windows headers as this backend includes them: without the min and
// max macros, and without the CreateWindow macro, which would rename
// plat::Video::CreateWindow wherever both are seen.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#include <shellapi.h>
#undef CreateWindow
