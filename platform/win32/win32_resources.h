#pragma once

// Resource numbers shared by the resource script and the backend: the
// program's large and small icons.
#define QF_ICON_LARGE 101
#define QF_ICON_SMALL 102

#ifdef __cplusplus
namespace plat {
constexpr int kIconLarge = QF_ICON_LARGE;
constexpr int kIconSmall = QF_ICON_SMALL;
}  // namespace plat
#endif
