#include "board/ViewSize.h"

std::int32_t viewWidth = defaultViewWidth;   // window width in pixels
std::int32_t viewHeight = defaultViewHeight; // window height in pixels
